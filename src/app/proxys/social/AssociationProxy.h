#pragma once
// The society service: the player's prestige record, captains and the robberies of them shown
// once after sign-in (all kept on the role), the captains' missions and their rewards, hiring,
// firing, burying and reviving, robbing other players' captains, duels with players met on the
// map, the society fight log and its replays. The shared instance also keeps the rob index
// the heartbeat sends and the last robbery the heartbeat brought, until the region map shows
// it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/frame/ProxyBase.h"
#include "app/proxys/battle/BattleLogSource.h"  // GetLogResultSuccess, shared with the log screen

namespace hm {

class Node;

struct AssociationPrestigeSuccess {
  static constexpr const char* kName = "ASSOCIATION_PRESTIGE_SUCCESS";
};
// A robbery suffered on the map, as the heartbeat brought it.
struct HeartLogSuccess {
  static constexpr const char* kName = "HEART_LOG_SUCCESS";
  Value retval;
  Value payload() const { return {{"retval", retval}}; }
};

// Every other event carries the reply.
#define HM_SOCIETY_EVENT(Type, Name)           \
  struct Type {                                \
    static constexpr const char* kName = Name; \
    Value retval;                              \
  };
HM_SOCIETY_EVENT(AssociationGetInfoSuccess, "ASSOCIATION_GET_INFO_SUCCESS")
HM_SOCIETY_EVENT(AssociationQuestSuccess, "ASSOCIATION_QUEST_SUCCESS")
HM_SOCIETY_EVENT(AssociationAddCaptainSuccess, "ASSOCIATION_ADD_CAPTAIN_SUCCESS")
HM_SOCIETY_EVENT(AssociationGetRewardSuccess, "ASSOCIATION_GET_REWARD_SUCCESS")
HM_SOCIETY_EVENT(AssociationFireSuccess, "ASSOCIATION_FIRE_SUCCESS")
HM_SOCIETY_EVENT(AssociationBurySuccess, "ASSOCIATION_BURY_SUCCESS")
HM_SOCIETY_EVENT(AssociationReviveSuccess, "ASSOCIATION_REVIVE_SUCCESS")
HM_SOCIETY_EVENT(AssociationGetRobSuccess, "ASSOCIATION_GETROB_SUCCESS")
HM_SOCIETY_EVENT(AssociationRefreshRobSuccess, "ASSOCIATION_REFRESH_ROB_SUCCESS")
HM_SOCIETY_EVENT(AssociationRobSuccess, "ASSOCIATION_ROB_SUCCESS")
HM_SOCIETY_EVENT(AssociationBattleSuccess, "ASSOCIATION_BATTLE_SUCCESS")
HM_SOCIETY_EVENT(GetLogSuccess, "GET_LOG_SUCCESS")
HM_SOCIETY_EVENT(GetRoleCarSuccess, "GET_ROLE_CAR_SUCCESS")
HM_SOCIETY_EVENT(GetLogCodeResultSuccess, "GET_LOG_CODE_RESULT_SUCCESS")
#undef HM_SOCIETY_EVENT

class AssociationProxy : public ProxyBase {
 public:
  static constexpr const char* kClass = "AssociationProxy";
  // Region 1 is the beginners' region, where nobody is robbed.
  static constexpr int kSafeRegion = 1;

  void init() override;
  void clearData() override;
  void getInfo();
  void go(int idx, int questId, Node* sender = nullptr);
  void add(Node* sender = nullptr);
  void getReward(int idx, Node* sender = nullptr);
  void fire(int idx, Node* sender = nullptr);
  void bury(int idx, Node* sender = nullptr);
  void revive(int idx, Node* sender = nullptr);
  void getRob();
  void refresh_rob();
  void rob(int64_t otherGuid, int captainId, Node* sender = nullptr);
  void challenge(int64_t otherGuid, int64_t otherRealm, Node* sender = nullptr);
  void getLog(Node* sender = nullptr);
  void getLogResult(int64_t logId);
  void getRoleCar(int64_t otherGuid, int64_t otherRealm);
  void getLogResultByCode(const std::string& code);

  // The rob index the heartbeat sends: 0 at creation and after a robbery arrived.
  int64_t getIndex() const { return robIdx_; }
  // The region map's second ticks; nothing in the beginners' region.
  void addRobIdx(std::optional<int64_t> step, int catalog);
  // A robbery from the heartbeat: kept until shown, counted, its lost items taken away.
  void writeLog(const Value& log);
  // Hands the kept robbery to the listeners again.
  void readLog();
  const Value& logObj() const { return logObj_; }
  // Taken by the region map when it shows the robbery notice.
  void takeLog() { logObj_ = Value(); }
  bool lookLog() const { return lookLog_; }
  void setLookLog(bool looking) { lookLog_ = looking; }

 private:
  void changeCaptain(int64_t idx, const std::function<void(Value&)>& change);
  void changePrestige(const char* field, const std::function<int64_t(int64_t)>& change);
  void raiseBadge();
  void reportDaily(int quest);

  int64_t robIdx_ = 0;
  Value logObj_;
  bool lookLog_ = false;
};

}  // namespace hm
