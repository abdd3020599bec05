#pragma once
// The flight controllers of particular heroes' projectiles: curved flights in place of the
// straight move. Each places the node at the caster's launch point and builds its flight.
#include <memory>

#include "battle/Motion.h"

namespace hm {

class BattleUnitBase;
class SkillBase;
struct BulletSpec;

// A low arc that turns from −40° to 40° (mirrored on side 2).
std::unique_ptr<Motion> PrinceAttackController(MotionNode& node, const SkillBase& skill,
                                               const BulletSpec& spec, const BattleUnitBase& caster,
                                               const BattleUnitBase& target);
// A high lob that turns from −69° to 73°.
std::unique_ptr<Motion> WindAttackController(MotionNode& node, const SkillBase& skill,
                                             const BulletSpec& spec, const BattleUnitBase& caster,
                                             const BattleUnitBase& target);
// Up 645 points, then a dive onto the target's middle that doubles the picture.
std::unique_ptr<Motion> WindSkill4Controller(MotionNode& node, const SkillBase& skill,
                                             const BulletSpec& spec, const BattleUnitBase& caster,
                                             const BattleUnitBase& target);

}  // namespace hm
