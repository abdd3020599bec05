#pragma once
// The map service: the player's progress in every region, kept on the role (loaded at
// sign-in, extended by the regions first entered), and every command of the world map and
// its castles: walking, boxes, characters, exits, the stage fights and their submissions,
// sweeps, recruits, mines and gold digs, random encounters, the treasure hunt, other players'
// avatars, the map shop and the castles. Results are written into the regions and points in
// place and announced on the instance that sent the command; each map screen makes its own
// instance and hands it to its dialogs.
#include <cstdint>
#include <functional>
#include <string>

#include "app/frame/ProxyBase.h"

namespace hm {

class MapItemData;
class Node;

struct MapGetListSuccess {
  static constexpr const char* kName = "MAP_GET_LIST_SUCCESS";
};

// Every other event carries the reply's result; the battle starts also the point they were
// started for.
#define HM_MAP_EVENT(Type, Name)               \
  struct Type {                                \
    static constexpr const char* kName = Name; \
    Value retval;                              \
  };
HM_MAP_EVENT(MapGetInfo, "MAP_GETINFO")
HM_MAP_EVENT(MapUpdate, "MAP_UPDATE")
HM_MAP_EVENT(MapOpenBox, "MAP_OPEN_BOX")
HM_MAP_EVENT(MapDialogueNpcSuccess, "MAP_DIALOGUE_NPC_SUCCESS")
HM_MAP_EVENT(ToEnd, "TO_END")
HM_MAP_EVENT(MapNpcSubmit, "MAP_NPC_SUBMIT")
HM_MAP_EVENT(MapSweepDungeonsSuccess, "MAP_SWEEP_DUNGEONS_SUCCESS")
HM_MAP_EVENT(MapDungeonsSubmit, "MAP_DUNGEONS_SUBMIT")
HM_MAP_EVENT(MapRecruitSubmit, "MAP_RECRUIT_SUBMIT")
HM_MAP_EVENT(MapRecruit, "MAP_RECRUIT")
HM_MAP_EVENT(MapMineral, "MAP_MINERAL")
HM_MAP_EVENT(MapTreasure, "MAP_TREASURE")
HM_MAP_EVENT(MapRandomEventSuccess, "MAP_RANDOM_EVENT_SUCCESS")
HM_MAP_EVENT(MapRandomBattleSubmit, "MAP_RANDOM_BATTLE_SUBMIT")
HM_MAP_EVENT(MapRandomMineral, "MAP_RANDOM_MINERAL")
HM_MAP_EVENT(MapRandomTreasure, "MAP_RANDOM_TREASURE")
HM_MAP_EVENT(MapXunbaoSuccess, "MAP_XUNBAO_SUCCESS")
HM_MAP_EVENT(MapRandomCarSuccess, "MAP_RANDOM_CAR_SUCCESS")
HM_MAP_EVENT(MapBuy, "MAP_BUY")
HM_MAP_EVENT(MapCastlePlayerListSuccess, "MAP_CASTLE_PLAYER_LIST_SUCCESS")
HM_MAP_EVENT(CastleListSuccess, "CASTLE_LIST_SUCCESS")
HM_MAP_EVENT(MapCastleInfo, "MAP_CASTLE_INFO")
HM_MAP_EVENT(MapCastleLeaveSuccess, "MAP_CASTLE_LEAVE_SUCCESS")
HM_MAP_EVENT(MapCastleBattleSuccess, "MAP_CASTLE_BATTLE_SUCCESS")
#undef HM_MAP_EVENT

#define HM_MAP_START_EVENT(Type, Name)         \
  struct Type {                                \
    static constexpr const char* kName = Name; \
    Value retval;                              \
    int64_t catalog = 0;                       \
    int64_t mapid = 0;                         \
  };
HM_MAP_START_EVENT(MapNpcStart, "MAP_NPC_START")
HM_MAP_START_EVENT(MapDungeonsStart, "MAP_DUNGEONS_START")
HM_MAP_START_EVENT(MapRecruitStart, "MAP_RECRUIT_START")
#undef HM_MAP_START_EVENT
struct MapRandomBattleStart {
  static constexpr const char* kName = "MAP_RANDOM_BATTLE_START";
  Value retval;
  int64_t catalog = 0;
  int64_t sort = 0;
};
struct MapRandomNpc {
  static constexpr const char* kName = "MAP_RANDOM_NPC";
  Value retval;
  int64_t catalog = 0;
};

// The reduced walker's report at the end of each run and for a tap on the car's own cell:
// the object reached (its tile-map properties), or nothing.
struct MapBasicExecutionObj {
  static constexpr const char* kName = "MAP_BASIC_EXECUTION_OBJ";
  Value item;
};

class MapProxy : public ProxyBase {
 public:
  static constexpr const char* kClass = "MapProxy";

  void init() override;
  void clearData() override;
  // `onFailure` takes the server's error in place of the tip (the region map then leaves).
  void getInfo(int64_t catalog, FailureHandler onFailure = {});
  void update(int64_t catalog, int64_t wayPoint);
  void open_box(int64_t catalog, int64_t mapid, Node* sender = nullptr);
  void dialogue_npc(int64_t catalog, int64_t mapid);
  void to_end(int64_t catalog, int64_t mapid);
  void npc_start(int64_t catalog, int64_t mapid, Node* sender = nullptr);
  void npc_submit(int64_t catalog, int64_t mapid, int win, int star);
  void dungeons_start(int64_t catalog, int64_t mapid, Node* sender = nullptr);
  void sweep_dungeons(int64_t catalog, int64_t mapid, int times, Node* sender = nullptr);
  void dungeons_submit(int64_t catalog, int64_t mapid, int win, int star);
  void recruit_start(int64_t catalog, int64_t mapid, Node* sender = nullptr);
  void recruit_end(int64_t catalog, int64_t mapid, int win, int star);
  void recruit(int64_t catalog, int64_t mapId, Node* sender = nullptr);
  // `sort`: the option chosen, 1 to 3.
  void mineral(int64_t catalog, int64_t mapId, int sort, Node* sender = nullptr);
  void treasure(int64_t catalog, int64_t mapId, int sort, Node* sender = nullptr);
  void random_event(int64_t catalog);
  void random_battle_start(int64_t catalog, int sort, int64_t add, Node* sender = nullptr);
  void random_battle_npc(int64_t catalog, Node* sender = nullptr);
  void random_battle(int64_t catalog, int sort, int win, int star);
  void random_mineral(int64_t catalog, int sort, Node* sender = nullptr);
  void random_treasure(int64_t catalog, int sort, Node* sender = nullptr);
  // `openPoint`: a newly drawn treasure cell when the region has none, else 0.
  void map_xunbao(int64_t catalog, int64_t point, int64_t openPoint);
  void getRandomCar(int64_t catalog);
  void buy(int64_t catalog, int64_t index, int64_t mapid);
  void castle_player();
  void getCastleList();
  void getCastleInfo(int64_t castleId);
  void castle_leave(int64_t castleId, Node* sender = nullptr);
  void castle_battle(int64_t castleId, const std::string& troop);

  // The holders of the castles, from the last "castle.castle_player"; absent before.
  const Value& castleList() const { return castleList_; }

 private:
  // A point named by a result's region and point, when the role holds it.
  MapItemData* point(const Value& result);
  // Commands without loading layer or sender whose handling is only their event.
  template <class E>
  void plain(const char* command, Value data, bool loading, Node* sender = nullptr);
  // The encounters' count of met encounters, when a reply carries it.
  void takeRandomTimes(const Value& result);
  void reportDungeons(int64_t amount);

  Value castleList_;
};

}  // namespace hm
