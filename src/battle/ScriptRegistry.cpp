/*
 * Keeps the lookup tables that turn script names into factories and function pointers. Skills and
 * buffs are stored under a folder and a name joined into one key, while conditions and controllers
 * go by name alone. The built-in registry is filled once, on first use, and handed out as const,
 * so its callers can only look things up. A name that is not found gives null, and the caller
 * decides what happens then.
 */
#include "battle/ScriptRegistry.h"

#include "battle/BuffDuration.h"
#include "battle/BuffTick.h"
#include "battle/actions/Bear/Bear_Skill0.h"
#include "battle/actions/Magic/Magic_Skill4.h"
#include "battle/actions/Widow/Widow_Skill1.h"
#include "battle/actions/Widow/Widow_Skill2.h"
#include "battle/actions/Wolf/Wolf_Buff21.h"
#include "battle/actions/Wolf/Wolf_Skill0.h"
#include "battle/actions/conditions/Conditions.h"
#include "battle/actions/controller/FlightControllers.h"

namespace hm {

namespace {

// Script must derive from SkillBase and take these four arguments in this order. SkillBase keeps
// the addresses of the unit, row and level, so all three must outlive the skill.
template <class Script>
SkillScript skillScript() {
  return [](BattleUnitBase& unit, const SkillRow& row, const SkillLevelRow& level, int start) {
    return std::make_unique<Script>(unit, row, level, start);
  };
}

template <class Script>
BuffScript buffScript() {
  // A null route stands for a buff that was not read from a recorded entry.
  return [](const BuffRow& row, int level, SkillBase& skill, std::shared_ptr<HurtObject> hurt,
            const RouteEntry* route) {
    return std::make_shared<Script>(row, level, skill, std::move(hurt), route);
  };
}

// An empty folder still leaves the dot: "" and "BuffTick" give ".BuffTick", which no named folder
// can produce.
std::string key(const std::string& folder, const std::string& name) {
  return folder + "." + name;
}

}  // namespace

const ScriptRegistry& ScriptRegistry::builtIn() {
  static const ScriptRegistry registry = [] {
    ScriptRegistry r;
    r.addSkill("Bear", "Bear_Skill0", skillScript<Bear_Skill0>());
    r.addSkill("Magic", "Magic_Skill4", skillScript<Magic_Skill4>());
    r.addSkill("Widow", "Widow_Skill1", skillScript<Widow_Skill1>());
    r.addSkill("Widow", "Widow_Skill2", skillScript<Widow_Skill2>());
    r.addSkill("Wolf", "Wolf_Skill0", skillScript<Wolf_Skill0>());
    r.addBuff("Wolf", "Wolf_Buff21", buffScript<Wolf_Buff21>());
    // The battle package's own buff classes serve every hero's folder.
    r.addBuff("", "BuffDuration", buffScript<BuffDuration>());
    r.addBuff("", "BuffTick", buffScript<BuffTick>());
    r.addCondition("angry", &angryCondition);
    r.addCondition("debuff", &debuffCondition);
    r.addCondition("hpDec", &hpDecCondition);
    r.addController("PrinceAttackController", &PrinceAttackController);
    r.addController("WindAttackController", &WindAttackController);
    r.addController("WindSkill4Controller", &WindSkill4Controller);
    return r;
  }();
  return registry;
}

void ScriptRegistry::addSkill(const std::string& folder, const std::string& name,
                              SkillScript make) {
  // Adding the same folder and name again replaces the earlier factory.
  skills_[key(folder, name)] = std::move(make);
}

void ScriptRegistry::addBuff(const std::string& folder, const std::string& name, BuffScript make) {
  buffs_[key(folder, name)] = std::move(make);
}

void ScriptRegistry::addCondition(const std::string& name, ConditionCheck check) {
  conditions_[name] = check;
}

void ScriptRegistry::addController(const std::string& name, FlightController make) {
  controllers_[name] = make;
}

// The pointer refers into the map and stays good while the entry exists. Unlike buff, there is no
// second try in the empty folder.
const SkillScript* ScriptRegistry::skill(const std::string& folder, const std::string& name) const {
  const auto it = skills_.find(key(folder, name));
  return it == skills_.end() ? nullptr : &it->second;
}

const BuffScript* ScriptRegistry::buff(const std::string& folder, const std::string& name) const {
  auto it = buffs_.find(key(folder, name));
  // The hero's own folder wins. For "Bear" and "BuffTick" the key "Bear.BuffTick" is missing, so
  // ".BuffTick" is found.
  if (it == buffs_.end()) it = buffs_.find(key("", name));
  return it == buffs_.end() ? nullptr : &it->second;
}

ConditionCheck ScriptRegistry::condition(const std::string& name) const {
  const auto it = conditions_.find(name);
  return it == conditions_.end() ? nullptr : it->second;
}

FlightController ScriptRegistry::controller(const std::string& name) const {
  const auto it = controllers_.find(name);
  return it == controllers_.end() ? nullptr : it->second;
}

}  // namespace hm
