#pragma once
// Turns a skill's BulletSpec into a flying projectile: it chooses the picture, places the
// node and builds the flight; straight, passing, in-place and lock-on kinds.
#include <optional>

#include "battle/Target.h"
#include "tables/SkillSpecs.h"

namespace hm {

class BattleUnitBase;
class SkillBase;

class BulletFactory {
 public:
  static void makeLine(BattleUnitBase& target, BattleUnitBase& caster, SkillBase& skill,
                       const BulletSpec& spec, std::optional<double> aimX, int attackNumber);
  static void make(const TargetList& targets, BattleUnitBase& caster, SkillBase& skill,
                   const BulletSpec& spec, std::optional<double> aimX, int attackNumber);
  static void makeLock(const TargetList& targets, BattleUnitBase& caster, SkillBase& skill,
                       const BulletSpec& spec, int attackNumber);
  // ceil(|distance| / speed); nothing for a speed of 0 or less.
  static std::optional<int> getFlyFrames(double distance, double speed);
};

// Exploding projectiles.
class BoomFactory {
 public:
  static void make(const TargetList& targets, BattleUnitBase& caster, SkillBase& skill,
                   const BulletSpec& spec, std::optional<double> aimX, int attackNumber);
};

}  // namespace hm
