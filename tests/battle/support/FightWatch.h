#pragma once
// A recorder that also notes when each unit fell and checks every number it is shown, so that
// a test can compare a live fight with its replay unit by unit.
#include <cmath>
#include <map>
#include <tuple>

#include "battle/BattleRecorder.h"
#include "battle/BattleUnitBase.h"

namespace hm::test {

// A unit of a line, named by where its record sits.
using UnitKey = std::tuple<int, int, bool, int>;

inline UnitKey keyOf(const BattleUnitBase& unit) {
  const UnitOrigin& o = unit.origin();
  return {o.side, o.line, o.backup, o.position};
}

class FightWatch : public BattleRecorder {
 public:
  explicit FightWatch(const FightCore** fight) : fight_(fight) {}

  void unitPose(const BattleUnitBase& unit, UnitPose pose, const PoseArgs&) override {
    if (pose == UnitPose::Die && unit.origin().side != 0 && *fight_) {
      deaths[keyOf(unit)] = (*fight_)->frame();
    }
  }
  void hpNumber(const BattleUnitBase&, double amount, HpNumber) override {
    if (!std::isfinite(amount)) ++nonFinite;
  }

  std::map<UnitKey, int> deaths;
  int nonFinite = 0;

 private:
  const FightCore** fight_;
};

}  // namespace hm::test
