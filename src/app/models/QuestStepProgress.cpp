/*
 * Measures a quest step by choosing its rule and reading the role's regions, heroes and equipment
 * at call time, without storing anything. The requirement is split into integers once, and the
 * rules read them by position. Tallies go through `counted`, the two point rules share
 * `pointStar`, and region exploration passes on the region's own totals.
 */
#include "app/models/QuestStepProgress.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/models/Equip.h"
#include "app/models/GameData.h"
#include "app/models/Hero.h"
#include "app/models/Role.h"
#include "base/Strings.h"

namespace hm {

namespace {

constexpr int kRuneClass = 5;

// The lists hold pointers; dereferencing here lets each test take the object itself.
template <class List, class Pass>
int64_t countOf(const List& list, Pass&& pass) {
  return std::count_if(list.begin(), list.end(), [&](const auto& item) { return pass(*item); });
}

// Progress is not capped at the goal: 12 of a needed 10 comes back as 12 of 10, done.
QuestStepProgress counted(int64_t have, int64_t need) {
  return {.progress = have, .goal = need, .done = have >= need};
}

// Steps 4 and 5 are yes-or-no: progress 1 of 1 once the point's star is won.
QuestStepProgress pointStar(Role& role, bool anyStar, const std::vector<int64_t>& args) {
  const MapData* region = role.getMapByCatalog(static_cast<int>(integerAt(args, 0)));
  const MapItemData* point =
      region ? region->getItemById(static_cast<int>(integerAt(args, 1))) : nullptr;
  bool done = false;
  if (point) {
    // The same field is read in two ways: as one number for any star, or as a list of numbers for
    // a given star. That star is counted from 1, so "2 14 3" checks index 2 of the list at point
    // 14 of region 2.
    done = anyStar ? point->getStar().number() > 0
                   : integerAt(splitIntegers(point->getStar().text()),
                               static_cast<size_t>(integerAt(args, 2) - 1)) > 0;
  }
  return {.progress = done ? 1 : 0, .goal = 1, .done = done};
}

}  // namespace

QuestStepProgress QuestStepProgress::measure(Role& role, int type, std::string_view require) {
  const auto args = splitIntegers(require);
  const auto arg = [&args](size_t i) { return integerAt(args, i); };
  switch (static_cast<QuestStepType>(type)) {
    case QuestStepType::RegionExplored: {
      const MapData* region = role.getMapByCatalog(static_cast<int>(arg(0)));
      // A region the role does not hold yet measures 0 of 1, whereas a held region without
      // dungeons gives 0 of 0 and is done.
      if (!region) return {};
      const MapExploration explored = region->getComplete(role.data());
      return {.progress = explored.now, .goal = explored.max, .done = explored.complete};
    }
    case QuestStepType::RoleLevel:
      return counted(role.getLevel(), arg(0));
    case QuestStepType::StarsTotal: {
      int64_t stars = 0;
      for (const MapData& region : role.getMapList()) stars += region.getStarAll();
      return counted(stars, arg(0));
    }
    case QuestStepType::PointCleared:
      return pointStar(role, true, args);
    case QuestStepType::PointStar:
      return pointStar(role, false, args);
    case QuestStepType::HeroesAtStage:
      // Argument 0 is how many are wanted, argument 1 the bar each must reach: "3 5" with heroes
      // at stages 4, 5 and 6 gives 2 of 3.
      return counted(
          countOf(role.getHeros(), [&](const Hero& h) { return h.getStage() >= arg(1); }), arg(0));
    case QuestStepType::EquipsOfClass:
      // The class must match exactly, so a piece of a higher class does not count.
      return counted(
          countOf(role.getEquips(), [&](const Equip& e) { return e.getClass() == arg(1); }),
          arg(0));
    case QuestStepType::HeroesAtStar:
      return counted(countOf(role.getHeros(), [&](const Hero& h) { return h.getStar() >= arg(1); }),
                     arg(0));
    case QuestStepType::RunesInSlot:
      return counted(
          countOf(role.getEquips(),
                  [](const Equip& e) { return e.getClass() == kRuneClass && e.getSlot() == 1; }),
          arg(0));
    case QuestStepType::HeroesAtLevel:
      return counted(
          countOf(role.getHeros(), [&](const Hero& h) { return h.getLevel() >= arg(1); }), arg(0));
    case QuestStepType::EquipsAtStage:
      return counted(
          countOf(role.getEquips(), [&](const Equip& e) { return e.getStage() >= arg(1); }),
          arg(0));
  }
  // Reached by a type outside the enum, since the switch has no default.
  return {};
}

}  // namespace hm
