/*
 * Turns a list of ArenaUnit descriptions into a BattleRecord with one line per side, builds a
 * FightCore from it and keeps that fight inside a BattleLoop it owns. The constructor steps the
 * loop until loading completes, so a test begins with units already in the fight. The accessors
 * reach everything through the loop, so the references they hand out must not outlive the Arena.
 */
#pragma once
// A small battle put together unit by unit for rule tests: chosen rows, places, attributes,
// skill levels and routes, built through the real FightCore and stepped frame by frame.
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "battle/BattleLoop.h"
#include "battle/FightCore.h"
#include "battle/Player.h"
#include "battle/Troop.h"
#include "battle/support/BattleFixture.h"

namespace hm::test {

struct ArenaUnit {
  int id = 1;
  int side = 1;
  std::optional<double> x;
  int level = 20;
  int skillLevel = 1;
  // Attributes written over the standard ones; with `bare` all others are 0 first.
  std::vector<std::pair<int, double>> attrs;
  bool bare = false;
  bool backup = false;
  std::optional<std::array<int, 6>> skills;
  std::optional<std::vector<RouteEntry>> routes;
};

class Arena {
 public:
  explicit Arena(const std::vector<ArenaUnit>& units, BattleType type = BattleType::Arena,
                 uint64_t seed = 1, bool debug = true, BattlePresenter* presenter = nullptr) {
    BattleRecord record;
    record.attacks.emplace_back();
    record.defences.emplace_back();
    // Slot 0 is unused; sides 1 and 2 each count from 1 in list order. Backups share their side's
    // counter, so a front unit, a backup and another front unit on one side get 1, 2 and 3.
    int index[3] = {0, 1, 1};
    for (const ArenaUnit& u : units) {
      BattleUnitRecord r =
          StandardUnit::record(*catalog().hero(u.id), u.level, index[u.side]++, u.skillLevel);
      // Clearing has to come before the attrs loop, or it would wipe the values the test chose.
      if (u.bare) std::fill(r.attributes.begin(), r.attributes.end(), 0.0);
      for (const auto& [id, value] : u.attrs) r.attributes[static_cast<size_t>(id)] = value;
      r.x = u.x;
      if (u.skills) r.skills = u.skills;
      r.routes = u.routes;
      auto& line = u.side == 1 ? record.attacks[0] : record.defences[0];
      (u.backup ? line.backup : line.list).push_back(std::move(r));
    }
    BattleSetup s = setup(seed, type);
    s.config.DEBUG = debug;
    s.presenter = presenter;
    auto made = FightCore::create(record, s);
    if (!made) {
      ADD_FAILURE() << made.error();
      return;
    }
    loop_ = std::make_unique<BattleLoop>(std::move(made).value());
    while (!loop_->fight().isLoadCompleted()) loop_->step();
  }

  FightCore& fight() { return loop_->fight(); }
  BattleLoop& loop() { return *loop_; }
  BattleUnitBase& unit(int side, int index) {
    BattleUnitBase* found = fight().troop(side).getHeroById(index);
    if (!found) ADD_FAILURE() << "no unit " << index << " on side " << side;
    return *found;
  }
  // Stops early once the battle is over, so fewer than n frames may run.
  void frames(int n) {
    for (int i = 0; i < n && !loop_->over(); ++i) loop_->step();
  }

 private:
  std::unique_ptr<BattleLoop> loop_;
};

}  // namespace hm::test
