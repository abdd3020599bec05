#pragma once
// How far the player is with one main-quest step, by the step's rule and the saved state the
// client holds (regions, stars, heroes and equipment). The quest screen shows the progress;
// the hub's badge lights when any due step is done.
//
//   const QuestStepProgress p = QuestStepProgress::measure(role, step.type, step.require);
//   bar->setPercent(MainQuestList::percent(p.progress, p.goal));
#include <cstdint>
#include <string_view>

namespace hm {

class Role;

// The rules of main-quest steps; `require` holds the rule's arguments, blank-separated.
enum class QuestStepType {
  RegionExplored = 1,  // catalog: every dungeon of the region explored
  RoleLevel = 2,       // level
  StarsTotal = 3,      // stars over all regions
  PointCleared = 4,    // catalog, point: the point has a star
  PointStar = 5,       // catalog, point, n: the point's n-th star is won
  HeroesAtStage = 6,   // count, stage
  EquipsOfClass = 7,   // count, class
  HeroesAtStar = 8,    // count, star
  RunesInSlot = 9,     // count: runes worn in the first slot
  HeroesAtLevel = 10,  // count, level
  EquipsAtStage = 11,  // count, stage
};

struct QuestStepProgress {
  int64_t progress = 0;
  int64_t goal = 1;
  bool done = false;

  // An unknown rule measures 0 of 1, never done.
  static QuestStepProgress measure(Role& role, int type, std::string_view require);
};

}  // namespace hm
