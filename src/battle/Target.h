#pragma once
// What a skill aims at: units, or for whole-side skills the side itself, with the road x at
// which projectiles and areas are aimed when the rule gives one.
#include <optional>
#include <vector>

namespace hm {

class BattleUnitBase;
class Troop;

struct Target {
  BattleUnitBase* unit = nullptr;
  Troop* troop = nullptr;

  static Target of(BattleUnitBase* u) { return Target{u, nullptr}; }
  static Target of(Troop* t) { return Target{nullptr, t}; }
  bool operator==(const Target& other) const = default;
};

using TargetList = std::vector<Target>;

struct TargetChoice {
  TargetList targets;
  std::optional<double> aimX;
};

}  // namespace hm
