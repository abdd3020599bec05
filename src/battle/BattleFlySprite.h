#pragma once
// A flying projectile of a skill: straight to one target, passing through the enemy line, shown
// in place, or locked on a target's picture. It carries the hurt object made at its launch and
// lands its hits when it arrives or, passing, as it crosses each enemy. The scene draws it from
// its node and picture; in a replayed cast it flies and lands nothing.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/Motion.h"
#include "battle/Target.h"
#include "tables/SkillSpecs.h"

namespace hm {

class BattleUnitBase;
class SkillBase;
struct HurtObject;

// What the scene draws for a projectile.
struct ProjectilePicture {
  std::string image;      // rigs/images/ + image + .png, when set
  std::string animation;  // a skeleton folder under rigs/ ("effects/fire"), when set
  std::string play;       // the animation it plays
  int skinVariant = 0;    // the caster's worn skin: the "_k" variant is used when it exists
  bool loop = true;
  double scale = 1;
  int opacity = 0;  // 0: fully opaque
  bool tipAnchor = false;
};

using FlightBuilder = std::function<std::unique_ptr<Motion>(MotionNode&)>;

class BattleFlySprite {
 public:
  BattleFlySprite(BattleUnitBase& caster, SkillBase& skill, int attackNumber);
  ~BattleFlySprite();

  BattleFlySprite& addTo(BattleUnitBase& target);
  BattleFlySprite& addToMulti(const TargetList& targets);
  // False, with nothing shown, when the caster is dead.
  bool start(ProjectilePicture picture, const BulletSpec& spec, const FlightBuilder& flight);
  void enableTick();
  // One frame; true once the projectile is over and can go.
  bool step();
  void remove() { over_ = true; }

  int serial() const { return serial_; }
  bool over() const { return over_; }
  const MotionNode& node() const { return node_; }
  const ProjectilePicture& picture() const { return picture_; }
  // A lock-on sits on this unit's picture, its node relative to it.
  const BattleUnitBase* lockedOn() const { return lockOn_; }
  double facing() const { return facing_; }
  bool paused() const { return paused_; }
  void setPaused(bool paused) { paused_ = paused; }
  // Launched this frame: it flies from the next one.
  bool fresh = true;

 private:
  void arrive();
  void passCheck();
  void hit(BattleUnitBase& target, bool atNode);

  BattleUnitBase* caster_;
  SkillBase* skill_;
  std::shared_ptr<HurtObject> hurt_;
  std::vector<BattleUnitBase*> targets_;
  BulletSpec spec_;
  ProjectilePicture picture_;
  MotionNode node_;
  std::unique_ptr<Motion> flight_;
  const BattleUnitBase* lockOn_ = nullptr;
  double facing_ = 1;
  bool passing_ = false;
  bool passStarted_ = false;
  double lastX_ = 0;
  std::vector<BattleUnitBase*> passList_;
  bool over_ = false;
  bool paused_ = false;
  int serial_ = 0;
};

}  // namespace hm
