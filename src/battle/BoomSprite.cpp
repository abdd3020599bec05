/*
 * Takes a projectile from launch through its explosion to the hits on its targets. addTo and start
 * prepare it, then step is called once per frame until it returns true. Flight moves node_; once
 * it ends, explodeAge_ counts frames and decides when hit runs and when the boom is over.
 */
#include "battle/BoomSprite.h"

#include "battle/BattleMath.h"
#include "battle/BattlePresenter.h"
#include "battle/FightCore.h"
#include "battle/HitBase.h"
#include "battle/HurtObject.h"
#include "battle/SkillBase.h"

namespace hm {

namespace {
// The skill whose explosion throws one of several targets out of the fight for a while.
constexpr int kThrowingSkill = 171;
// Counted in move_step lengths, so a move_step of 2 throws the unit 420.
constexpr double kThrowSteps = 210;
}  // namespace

BoomSprite::BoomSprite(BattleUnitBase& caster, SkillBase& skill, const BulletSpec& spec,
                       int attackNumber)
    : caster_(&caster), skill_(&skill), spec_(spec), hurt_(skill.makeHurtObject()) {
  hurt_->hurtIndex = attackNumber;
  serial_ = caster.fight().nextSerial();
  facing_ = caster.getScaleX();
}

BoomSprite::~BoomSprite() = default;

BoomSprite& BoomSprite::addTo(const TargetList& targets) {
  targets_.clear();
  for (const Target& t : targets) {
    // Targets that stand for a side rather than a unit are dropped, so later code can use each
    // pointer directly.
    if (t.unit) targets_.push_back(t.unit);
  }
  return *this;
}

void BoomSprite::start(std::optional<ProjectilePicture> picture, std::optional<HitSpec> hit,
                       const FlightBuilder& flight) {
  hitSpec_ = std::move(hit);
  picture_ = std::move(picture);
  flight_ = flight(node_);
  caster_->fight().presenter().boomLaunched(*this);
  // No flight means the boom is already in place; the presenter has been told of the launch before
  // the explosion.
  if (!flight_) explode();
}

bool BoomSprite::step() {
  if (over_) return true;
  if (!exploding_) {
    if (flight_ && flight_->step(node_)) explode();
    return over_;
  }
  ++explodeAge_;
  const BattleTimings& timings = caster_->fight().timings();
  const double scale = caster_->config().timeScale;
  // Tested before the end frame, so the hit still lands if both fall on the same step. hitDone_ is
  // needed because the age stays past this frame afterwards.
  if (!hitDone_ && explodeAge_ >= scaledFrame(timings.explodeFrame, scale)) {
    hitDone_ = true;
    hit();
    if (spec_.land) {
      caster_->fight().presenter().groundMark("land_magma", node_.x, node_.y, 2);
    }
  }
  if (explodeAge_ >= scaledFrame(timings.explodeEndFrame, scale)) over_ = true;
  return over_;
}

void BoomSprite::explode() {
  if (spec_.explode.empty()) {
    over_ = true;  // a boom without an explosion never hits
    return;
  }
  exploding_ = true;
  node_.angle = 0;
  caster_->fight().presenter().boomExploded(*this);
}

void BoomSprite::hit() {
  FightCore& fight = caster_->fight();
  // A cast that follows a route lands nothing here; replayed units take their losses from their
  // own Hit entries.
  if (fight.isEnd() || skill_->route() || !hitSpec_) return;
  if (skill_->getId() == kThrowingSkill && targets_.size() > 1) {
    BattleUnitBase* thrown = nullptr;
    // Draws may repeat, and five that all find fallen units throw no one. The limit also ends the
    // loop when every target is dead.
    for (int draw = 0; draw < 5 && !thrown; ++draw) {
      const auto k =
          static_cast<size_t>(fight.rules().between(0, static_cast<int64_t>(targets_.size()) - 1));
      if (!targets_[k]->isDie()) thrown = targets_[k];
    }
    if (thrown) {
      const double away = fight.config().move_step * kThrowSteps;
      // Side 1 is thrown towards lower x, the other side towards higher x: from 500 with a
      // distance of 420, to 80 or 920.
      const double x = thrown->getPositionX() + (thrown->getSide() == 1 ? -away : away);
      thrown->setStatus(static_cast<int>(UnitStatus::Disappear));
      thrown->setPosition(x);
      thrown->setRunByAction(RunByAction::None);
      thrown->updatePosition();
      thrown->clearCurrentSkill();
      if (!thrown->replayed()) {
        // unpack answers a Place entry with the same position, action and skill changes, so the
        // replayed unit ends up at the same x.
        RouteEntry place = RouteEntry::of(RouteKind::Place);
        place.frame = fight.frame();
        place.amount = x;
        fight.presenter().routeEntry(*thrown, place, 0);
      }
    }
  }
  TargetList targets;
  for (BattleUnitBase* target : targets_) {
    // The thrown unit is still in targets_ and is hit like the rest.
    HitBase(*caster_, hurt_, *hitSpec_).addTo(*target).start();
    targets.push_back(Target::of(target));
  }
  skill_->reckonBuff(targets);
}

}  // namespace hm
