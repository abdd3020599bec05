/*
 * Builds projectiles in three steps: describe a picture, bind a new sprite to its targets, and
 * pass a builder that places the node and returns its motion. Flying shots are handed to the fight
 * only after start succeeds, while booms are handed over first and started in place. Flight length
 * comes from distance and the skill's fly speed, shortened by the battle's time scale; in-place
 * and lock-on shots wait a fixed number of frames instead. Random spread is drawn from the looks
 * generator, so it never advances the rules generator.
 */
#include "battle/BulletFactory.h"

#include <cmath>
#include <numbers>

#include "base/Log.h"
#include "battle/BattleFlySprite.h"
#include "battle/BattleMath.h"
#include "battle/BoomSprite.h"
#include "battle/FightCore.h"
#include "battle/ScriptRegistry.h"
#include "battle/SkillBase.h"

namespace hm {

namespace {

constexpr int kSingleFrames = 12;
constexpr double kDefaultArc = 200;

double degrees(double radians) {
  return radians * 180 / std::numbers::pi;
}

// n = ceil(fly frames / time scale): how long a straight shot or a flying boom takes.
int flightFrames(double distance, double speed, double timeScale) {
  // Rounding happens twice: distance 300 at speed 40 is 7.5, so 8 frames, and a time scale of 1.5
  // makes that 5.33, so 6. A speed of 0 or less gives 0 frames.
  const auto frames = BulletFactory::getFlyFrames(distance, speed);
  return frames ? static_cast<int>(ceilExact(*frames / timeScale)) : 0;
}

ProjectilePicture linePicture(const BulletSpec& spec, const BattleUnitBase& caster) {
  ProjectilePicture picture;
  // A still image returns early, so the spec's animation name and opacity are not applied to it.
  if (spec.png) {
    picture.image = spec.skin;
    picture.skinVariant = caster.getSkinId();
    picture.scale = 0.9;
    picture.tipAnchor = true;
    return picture;
  }
  // A prefix replaces the "effects/" folder, and such pictures carry no skin variant of the
  // caster.
  if (spec.prefix) {
    picture.animation = *spec.prefix + spec.skin;
  } else {
    picture.animation = "effects/" + spec.skin;
    picture.skinVariant = caster.getSkinId();
  }
  picture.play = spec.animation.empty() ? "animation" : spec.animation;
  picture.opacity = spec.opacity;
  return picture;
}

}  // namespace

std::optional<int> BulletFactory::getFlyFrames(double distance, double speed) {
  // Keeps the division below from seeing zero; callers get an empty optional rather than a frame
  // count.
  if (speed <= 0) return std::nullopt;
  return static_cast<int>(ceilExact(std::abs(distance) / speed));
}

void BulletFactory::makeLine(BattleUnitBase& target, BattleUnitBase& caster, SkillBase& skill,
                             const BulletSpec& spec, std::optional<double> aimX, int attackNumber) {
  FightCore& fight = caster.fight();
  const double v = skill.getBasicData().getFlySpeed();
  FlightController controller =
      spec.controller.empty() ? nullptr : fight.scripts().controller(spec.controller);
  // A scripted controller supplies its own motion, so it may run with no fly speed. The built-in
  // flight needs a positive one.
  if (!controller && v <= 0) {
    logError("battle", "fly speed can't be zero!");
    return;
  }
  auto shot = std::make_unique<BattleFlySprite>(caster, skill, attackNumber);
  shot->addTo(target);
  const bool passing = spec.type == BulletType::Pass;
  const double f = skill.getScaleX();
  // The builder captures locals and parameters by reference, so it must not be called after
  // makeLine returns.
  const FlightBuilder builder = [&](MotionNode& node) -> std::unique_ptr<Motion> {
    if (controller) return controller(node, skill, spec, caster, target);
    node.x = caster.getPositionX() + spec.offset.x * f;
    node.y = caster.getPositionY() + spec.offset.y;
    const double endX = aimX.value_or(target.getPositionX());
    // Aims at the middle of the target's height rather than at its position point.
    double endY = target.getPositionY() + target.getSize().height / 2;
    if (spec.random > 0) {
      // Half the range is subtracted to centre the spread: with random 20, a draw of 15 moves the
      // end point by +5.
      endY += -spec.random / 2 +
              static_cast<double>(fight.looks().between(1, static_cast<int64_t>(spec.random)));
    }
    const int n = flightFrames(endX - caster.getPositionX(), v, fight.config().timeScale);
    const double dx = endX - caster.getPositionX() - spec.offset.x;
    const double dy = endY - (caster.getPositionY() + spec.offset.y);
    // The dx test avoids dividing by zero for a vertical shot, which keeps its angle. With dx 100
    // and dy 100 the angle is -45. Passing shots are not rotated.
    if (!passing && dx != 0) node.angle = -degrees(std::atan(dy / dx));
    return Motion::moveTo(endX, endY, n, passing ? Ease::linear() : Ease::out(1.5));
  };
  // Kept because shot is empty after the move below. The sprite itself stays at the same address,
  // now owned by the fight.
  BattleFlySprite* started = shot.get();
  // When start fails the sprite is destroyed here and the fight never sees it.
  if (!shot->start(linePicture(spec, caster), spec, builder)) return;
  fight.launch(std::move(shot));
  if (passing) started->enableTick();
}

void BulletFactory::make(const TargetList& targets, BattleUnitBase& caster, SkillBase& skill,
                         const BulletSpec& spec, std::optional<double> aimX, int attackNumber) {
  // The first target alone decides where the shot appears, though all of them are added to it. A
  // first target without a unit makes nothing.
  const BattleUnitBase* first = targets.empty() ? nullptr : targets.front().unit;
  if (!first) return;
  ProjectilePicture picture;
  if (spec.png) {
    picture.image = spec.skin;
  } else {
    picture.animation = spec.prefix ? *spec.prefix + spec.skin : "effects/" + spec.skin;
    picture.play = "animation";
  }
  picture.scale = 0.9;
  auto shot = std::make_unique<BattleFlySprite>(caster, skill, attackNumber);
  shot->addToMulti(targets);
  const double f = skill.getScaleX();
  const FlightBuilder builder = [&](MotionNode& node) -> std::unique_ptr<Motion> {
    const double x = aimX.value_or(first->getPositionX());
    node.x = x + spec.offset.x * f;
    node.y = first->getPositionY() + spec.offset.y;
    // The shot stays where it was placed for 12 frames, whatever the time scale.
    return Motion::wait(kSingleFrames);
  };
  if (shot->start(picture, spec, builder)) caster.fight().launch(std::move(shot));
}

void BulletFactory::makeLock(const TargetList& targets, BattleUnitBase& caster, SkillBase& skill,
                             const BulletSpec& spec, int attackNumber) {
  const BattleUnitBase* first = targets.empty() ? nullptr : targets.front().unit;
  if (!first) return;
  ProjectilePicture picture;
  picture.animation = "effects/" + spec.skin;
  picture.play = "animation";
  picture.loop = false;
  auto shot = std::make_unique<BattleFlySprite>(caster, skill, attackNumber);
  shot->addToMulti(targets);
  const FlightBuilder builder = [&](MotionNode& node) -> std::unique_ptr<Motion> {
    node.x = 0;  // on the target's picture
    node.y = first->getSize().height / 2;
    return Motion::wait(spec.frame);
  };
  if (shot->start(picture, spec, builder)) caster.fight().launch(std::move(shot));
}

void BoomFactory::make(const TargetList& targets, BattleUnitBase& caster, SkillBase& skill,
                       const BulletSpec& spec, std::optional<double> aimX, int attackNumber) {
  const BattleUnitBase* first = targets.empty() ? nullptr : targets.front().unit;
  if (!first) return;
  FightCore& fight = caster.fight();
  // With an empty skin no picture is passed, but the boom is still launched and started.
  std::optional<ProjectilePicture> picture;
  if (!spec.skin.empty()) {
    ProjectilePicture p;
    p.animation = spec.prefix ? *spec.prefix + spec.skin : "effects/" + spec.skin;
    p.play = spec.animation.empty() ? "animation" : spec.animation;
    p.scale = 0.9;
    picture = p;
  }
  auto boom = std::make_unique<BoomSprite>(caster, skill, spec, attackNumber);
  boom->addTo(targets);
  const double v = skill.getBasicData().getFlySpeed();
  const double f = skill.getScaleX();
  const FlightBuilder builder = [&](MotionNode& node) -> std::unique_ptr<Motion> {
    const double x = aimX.value_or(first->getPositionX());
    if (v <= 0) {
      node.x = x + spec.offset.x * f;
      node.y = first->getPositionY() + spec.offset.y;
      return nullptr;  // placed at the target: it explodes at once
    }
    node.x = caster.getPositionX() + spec.offset.x * f;
    node.y = caster.getPositionY() + spec.offset.y;
    const int n =
        flightFrames(first->getPositionX() - caster.getPositionX(), v, fight.config().timeScale);
    // One hop to the landing point, 200 high unless the spec gives a height.
    return Motion::jumpTo(x, first->getPositionY(), spec.height.value_or(kDefaultArc), 1, n,
                          Ease::out(1.2));
  };
  // The fight owns the boom before start runs, so one that explodes at once is already in the
  // fight's list. The reference survives growth of that list, since the list holds pointers.
  BoomSprite& launched = fight.launch(std::move(boom));
  launched.start(picture, spec.hit, builder);
}

}  // namespace hm
