#pragma once
// The main quest chains, the daily quests and the society missions. The server keeps each
// role's quest state and grants every reward; the client lists the quests, works out main-quest
// progress from the role's own state and decides when a daily report is worth sending.
#include <string>
#include <vector>

#include "base/Result.h"
#include "tables/content/TableFolders.h"

namespace hm {

// A step of a main-quest chain; `type` is its progress rule (1 to 11) and `require` the rule's
// blank-separated arguments.
struct QuestStepRow {
  int catalog = 0;  // the chain
  int sort = 0;     // the step in its chain, from 1
  int type = 0;
  std::string require;
  std::string reward;  // RewardString
  std::string name;
  std::string desc;
  std::string icon;  // "quest/<icon>.png"
  int level = 0;
  int index = 0;
  std::string window;
};

struct DailyQuestRow {
  int id = 0;
  int catalog = 0;      // 8 the month card, 9 a meal window
  int level = 0;        // listed and counted from this team level; 999 never
  std::string require;  // a count; for catalog 9 "hh:mm:ss,hh:mm:ss"
  std::string reward;   // RewardString; for catalog 9 a number of action points
  std::string window;   // the screen the go button opens, or empty
  int index = 0;
  std::string icon;
  std::string name;
  std::string desc;
};

// A society mission, by id; id 1 hires a new captain.
struct MissionRow {
  int id = 0;
  std::string name;
  std::string desc;
  std::string icon;
  int class_ = 0;       // `class` in the table: the icon's frame
  int time = 0;         // seconds
  int reward_type = 0;  // 1 a captain, 2 gold, 3 diamonds, 4 stones, 5 screws, 6 gears
  int reward = 0;
  int prestige = 0;
  int success1 = 0;  // percent
  int success2 = 0;
};

class QuestTables {
 public:
  static Result<QuestTables> load(const TableFolders& folders);

  const std::vector<std::vector<QuestStepRow>>& chains() const { return chains_; }
  // Step `sort` of chain `catalog`, or nothing.
  const QuestStepRow* step(int catalog, int sort) const;
  const std::vector<DailyQuestRow>& daily() const { return daily_; }
  const DailyQuestRow* dailyQuest(int id) const;
  const std::vector<MissionRow>& missions() const { return missions_; }
  const MissionRow* mission(int id) const;

 private:
  std::vector<std::vector<QuestStepRow>> chains_;
  std::vector<DailyQuestRow> daily_;
  std::vector<MissionRow> missions_;
};

}  // namespace hm
