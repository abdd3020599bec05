#pragma once
// A projectile that lands and explodes: it flies in an arc to the target point (or is placed
// there) and its explosion lands the hits on every target chosen at launch, at the frame the
// explosion's "explode" event comes, and goes at its "end" event.
#include <memory>
#include <optional>
#include <vector>

#include "battle/BattleFlySprite.h"

namespace hm {

class BoomSprite {
 public:
  BoomSprite(BattleUnitBase& caster, SkillBase& skill, const BulletSpec& spec, int attackNumber);
  ~BoomSprite();

  BoomSprite& addTo(const TargetList& targets);
  void start(std::optional<ProjectilePicture> picture, std::optional<HitSpec> hit,
             const FlightBuilder& flight);
  bool step();

  int serial() const { return serial_; }
  bool over() const { return over_; }
  const MotionNode& node() const { return node_; }
  const std::optional<ProjectilePicture>& picture() const { return picture_; }
  bool exploding() const { return exploding_; }
  const BulletSpec& spec() const { return spec_; }
  double facing() const { return facing_; }
  bool paused() const { return paused_; }
  void setPaused(bool paused) { paused_ = paused; }
  // Launched this frame: it flies from the next one.
  bool fresh = true;

 private:
  void explode();
  void hit();

  BattleUnitBase* caster_;
  SkillBase* skill_;
  BulletSpec spec_;
  std::shared_ptr<HurtObject> hurt_;
  std::vector<BattleUnitBase*> targets_;
  std::optional<HitSpec> hitSpec_;
  std::optional<ProjectilePicture> picture_;
  MotionNode node_;
  std::unique_ptr<Motion> flight_;
  double facing_ = 1;
  bool exploding_ = false;
  int explodeAge_ = 0;
  bool hitDone_ = false;
  bool over_ = false;
  bool paused_ = false;
  int serial_ = 0;
};

}  // namespace hm
