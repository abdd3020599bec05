#pragma once
// The quest service: loads the role's quest record at sign-in (today's daily counts and
// claims, the steps claimed of each main chain), reports the daily actions other features
// finish, and claims daily and main quest rewards. The record lives on the role as
// `quest_data`; each reply replaces the part it carries. Every screen makes its own instance;
// the badges hear of changes through the role's "TIPS_EVENT".
#include <cstdint>

#include "app/frame/ProxyBase.h"

namespace hm {

class Node;

struct QuestInfoSuccess {
  static constexpr const char* kName = "QUEST_INFO_SUCCESS";
};
struct QuestDailyUpdateSuccess {
  static constexpr const char* kName = "QUEST_DAILY_UPDATE_SUCCESS";
};
struct QuestDailyCompleteSuccess {
  static constexpr const char* kName = "QUEST_DAILY_COMPLETE_SUCCESS";
};
struct QuestCompleteSuccess {
  static constexpr const char* kName = "QUEST_COMPLETE_SUCCESS";
};

// The daily quests that features report, by id.
enum class DailyQuest {
  Dungeon = 1,
  Challenge = 2,
  Arena = 3,
  EquipStageUp = 4,
  BuyGold = 6,
  InnDraw = 7,
  MonthCard = 8,
  TimeDoor = 11,
  SocietyReward = 12,
  Rob = 13,
  MapDuel = 14,
};

class QuestProxy : public ProxyBase {
 public:
  static constexpr const char* kClass = "QuestProxy";

  void init() override;
  void clearData() override;
  // Sent only while that quest counts at the role's level and is not yet done; the count
  // itself comes back from the server.
  void updateDaily(DailyQuest id, int64_t amount);
  void updateDaily(int id, int64_t amount);
  // Sent when the quest is done, or is claimed without a count (month card, meals).
  void complete_daily(int id, Node* button = nullptr);
  void main_get(int catalog, int sort, Node* button = nullptr);

  // The record was read before the latest 05:00 renewal.
  bool stale() const;
  // Today's count of a daily quest; 0 for one the record does not hold.
  int64_t dailyCount(int id) const;

 private:
  void raiseDailyBadge();
  void setRecordField(std::string_view field, const Value& value);
};

}  // namespace hm
