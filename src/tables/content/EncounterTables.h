#pragma once
// The story and the chance meetings of the world map: each region's opening story, the
// conversations of story NPCs, random battle encounters with the bonuses of their three
// difficulty buttons, and the mines and treasure digs that random events offer.
#include <array>
#include <string>
#include <vector>

#include "base/Result.h"
#include "tables/content/GuideStep.h"
#include "tables/content/TableFolders.h"

namespace hm {

struct RandomBattleRow {
  int id = 0;
  int catalog = 0;  // the region whose walks meet it
  std::string name;
  std::string desc;  // the enemy's line
  int level = 0;
  int hero_id = 0;  // the figure standing for the enemy
  std::string show_loots;
  int action_point = 0;
};

// A bonus offered on a difficulty button; id 1 is the row without one.
struct RandomRewardRow {
  int id = 0;
  int catalog = 0;  // tier 1 to 3
  int type = 0;     // 0 none, 1 team exp %, 2 hero exp %, 3 gold %, 4 items %, 5 AP, 6 diamonds
  std::string effect;
  std::string desc;
};

struct RandomMineralRow {
  int id = 0;
  int type = 0;  // 1 a gold mine, otherwise a stone quarry
  int cost = 0;
  std::string icon;                   // folder of the mine's animation
  std::array<std::string, 4> reward;  // `reward1` to `reward4`
};

struct RandomTreasureRow {
  int id = 0;
  std::array<std::string, 3> cost;  // `cost1` to `cost3`: RewardString prices, first entry counts
};

class EncounterTables {
 public:
  static Result<EncounterTables> load(const TableFolders& folders);

  // The region's opening story, or nothing when it has none.
  const GuideSteps* regionStory(int catalog) const;
  const std::vector<GuideSteps>& regionStories() const { return stories_; }
  const GuideSteps* conversation(int sequence) const;
  const std::vector<GuideSteps>& conversations() const { return conversations_; }
  const std::vector<RandomBattleRow>& battles() const { return battles_; }
  const RandomBattleRow* battle(int id) const;
  const std::vector<RandomRewardRow>& bonuses() const { return bonuses_; }
  const RandomRewardRow* bonus(int id) const;
  const std::vector<RandomMineralRow>& minerals() const { return minerals_; }
  const RandomMineralRow* mineral(int id) const;
  const std::vector<RandomTreasureRow>& treasures() const { return treasures_; }
  const RandomTreasureRow* treasure(int id) const;

 private:
  std::vector<GuideSteps> stories_;
  std::vector<GuideSteps> conversations_;
  std::vector<RandomBattleRow> battles_;
  std::vector<RandomRewardRow> bonuses_;
  std::vector<RandomMineralRow> minerals_;
  std::vector<RandomTreasureRow> treasures_;
};

}  // namespace hm
