#pragma once
// The per-hero scripts by name: skill and buff classes in the folder of a hero skin
// ("Magic", "Wolf"), buff conditions, and the flight controllers of projectiles. Tables name
// them; a battle checks that every name its units use is here before it starts.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "battle/BattleFlySprite.h"

namespace hm {

class BattleUnitBase;
class BuffBase;
class SkillBase;
class SkillRow;
class SkillLevelRow;
class BuffRow;
struct BulletSpec;
struct HurtObject;
struct RouteEntry;

using SkillScript = std::function<std::unique_ptr<SkillBase>(BattleUnitBase&, const SkillRow&,
                                                             const SkillLevelRow&, int startCount)>;
using BuffScript = std::function<std::shared_ptr<BuffBase>(
    const BuffRow&, int level, SkillBase&, std::shared_ptr<HurtObject>, const RouteEntry*)>;
// A condition turns a unit's state into a ratio from 0 to 10.
using ConditionCheck = int (*)(const BattleUnitBase&);
// A controller places the node and builds the flight toward the target.
using FlightController = std::unique_ptr<Motion> (*)(MotionNode&, const SkillBase&,
                                                     const BulletSpec&, const BattleUnitBase&,
                                                     const BattleUnitBase&);

class ScriptRegistry {
 public:
  // The scripts this game ships.
  static const ScriptRegistry& builtIn();

  void addSkill(const std::string& folder, const std::string& name, SkillScript make);
  void addBuff(const std::string& folder, const std::string& name, BuffScript make);
  void addCondition(const std::string& name, ConditionCheck check);
  void addController(const std::string& name, FlightController make);

  const SkillScript* skill(const std::string& folder, const std::string& name) const;
  const BuffScript* buff(const std::string& folder, const std::string& name) const;
  ConditionCheck condition(const std::string& name) const;
  FlightController controller(const std::string& name) const;

 private:
  std::map<std::string, SkillScript> skills_;
  std::map<std::string, BuffScript> buffs_;
  std::map<std::string, ConditionCheck> conditions_;
  std::map<std::string, FlightController> controllers_;
};

}  // namespace hm
