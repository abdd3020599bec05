/*
 * Builds curved projectile flights as Motion trees. Every controller first calls launch, which
 * moves the node to its starting point at once and measures the flight; the returned motion then
 * does the rest over its frames. The skill's x scale mirrors angles and offsets for the side that
 * faces the other way.
 */
#include "battle/actions/controller/FlightControllers.h"

#include <cmath>
#include <numbers>

#include "battle/BattleMath.h"
#include "battle/BattleUnitBase.h"
#include "battle/SkillBase.h"
#include "tables/SkillSpecs.h"

namespace hm {

namespace {

struct Aim {
  double x;
  double y;
  double dx;
  int frames;
  double facing;
};

// Places the node at the launch point and measures the flight to the target's middle. A
// controller's flight is not divided by the time scale.
Aim launch(MotionNode& node, const SkillBase& skill, const BulletSpec& spec,
           const BattleUnitBase& caster, const BattleUnitBase& target) {
  const double f = skill.getScaleX();
  node.x = caster.getPositionX() + spec.offset.x * f;
  node.y = caster.getPositionY() + spec.offset.y;
  Aim aim;
  aim.x = target.getPositionX();
  aim.y = target.getPositionY() + target.getSize().height / 2;
  // Measured between the two units, not from the offset launch point, so spec.offset does not
  // alter the flight time.
  aim.dx = target.getPositionX() - caster.getPositionX();
  const double v = skill.getBasicData().getFlySpeed();
  // Rounded up to whole frames: a distance of 450 at speed 20 takes 23. Without a positive speed
  // the flight has 0 frames.
  aim.frames = v > 0 ? static_cast<int>(ceilExact(std::abs(aim.dx) / v)) : 0;
  aim.facing = f;
  return aim;
}

double degrees(double radians) {
  return radians * 180 / std::numbers::pi;
}

// The starting angle is set at once; the turn and the jump then run side by side over the same
// frames and end together. A facing of -1 turns -40 to 40 into 40 to -40.
std::unique_ptr<Motion> arc(MotionNode& node, const Aim& aim, double from, double to,
                            double height) {
  node.angle = from * aim.facing;
  return Motion::spawn(
      motions(Motion::rotateTo(to * aim.facing, aim.frames, Ease::inOut(1.2)),
              Motion::jumpTo(aim.x, aim.y, height, 1, aim.frames, Ease::out(1.2))));
}

}  // namespace

std::unique_ptr<Motion> PrinceAttackController(MotionNode& node, const SkillBase& skill,
                                               const BulletSpec& spec, const BattleUnitBase& caster,
                                               const BattleUnitBase& target) {
  return arc(node, launch(node, skill, spec, caster, target), -40, 40, 80);
}

std::unique_ptr<Motion> WindAttackController(MotionNode& node, const SkillBase& skill,
                                             const BulletSpec& spec, const BattleUnitBase& caster,
                                             const BattleUnitBase& target) {
  return arc(node, launch(node, skill, spec, caster, target), -69, 73, 200);
}

std::unique_ptr<Motion> WindSkill4Controller(MotionNode& node, const SkillBase& skill,
                                             const BulletSpec& spec, const BattleUnitBase& caster,
                                             const BattleUnitBase& target) {
  constexpr double kRise = 645;
  const Aim aim = launch(node, skill, spec, caster, target);
  // Half the flight, rounded up, for each of the two legs: 23 frames become 12 and 12, so the
  // whole can last one frame longer than measured.
  const int leg = static_cast<int>(std::ceil(aim.frames * 0.5));
  const double first = 0.4 * aim.dx;
  const double second = 0.6 * aim.dx;
  // The callbacks write through this pointer while the motion runs, so the node must outlive the
  // motion.
  MotionNode* held = &node;
  // The angle follows the slope of each leg. A dx of 500 splits into 200 and 300, giving about -73
  // degrees going up and 65 coming down. The zero checks avoid a division by zero when caster and
  // target share an x.
  const double upAngle = first != 0 ? -degrees(std::atan(kRise / first)) : -90;
  const double downAngle = second != 0 ? degrees(std::atan(kRise / second)) : 90;
  // Takes back the rise and the launch offset, then adds half the target's height, so the flight
  // ends that far above the caster's own y.
  const double drop = -kRise - spec.offset.y + target.getSize().height / 2;
  return Motion::sequence(
      motions(Motion::call([held, upAngle] { held->angle = upAngle; }),
              Motion::moveBy(first, kRise, leg, Ease::out(1.2)),
              Motion::call([held, downAngle] { held->angle = downAngle; }),
              Motion::spawn(motions(Motion::moveBy(second, drop, leg, Ease::out(1.2)),
                                    Motion::scaleTo(2 * aim.facing, 2, leg, Ease::inOut(1.5))))));
}

}  // namespace hm
