#include "battle/BattleFlySprite.h"

#include <algorithm>

#include "battle/BattlePresenter.h"
#include "battle/FightCore.h"
#include "battle/HitBase.h"
#include "battle/HurtObject.h"
#include "battle/SkillBase.h"
#include "battle/Troop.h"

namespace hm {

BattleFlySprite::BattleFlySprite(BattleUnitBase& caster, SkillBase& skill, int attackNumber)
    : caster_(&caster), skill_(&skill), hurt_(skill.makeHurtObject()) {
  hurt_->hurtIndex = attackNumber;
  serial_ = caster.fight().nextSerial();
  facing_ = caster.getScaleX();
}

BattleFlySprite::~BattleFlySprite() = default;

BattleFlySprite& BattleFlySprite::addTo(BattleUnitBase& target) {
  targets_ = {&target};
  return *this;
}

BattleFlySprite& BattleFlySprite::addToMulti(const TargetList& targets) {
  targets_.clear();
  for (const Target& t : targets) {
    if (t.unit) targets_.push_back(t.unit);
  }
  return *this;
}

bool BattleFlySprite::start(ProjectilePicture picture, const BulletSpec& spec,
                            const FlightBuilder& flight) {
  if (caster_->isDie()) {
    over_ = true;
    return false;
  }
  spec_ = spec;
  picture_ = std::move(picture);
  if (spec.type == BulletType::Lock && !targets_.empty()) lockOn_ = targets_.front();
  flight_ = flight(node_);
  if (!flight_) flight_ = Motion::wait(0);
  caster_->fight().presenter().projectileLaunched(*this);
  return true;
}

void BattleFlySprite::enableTick() {
  if (over_) return;
  passing_ = true;
  lastX_ = node_.x;
}

bool BattleFlySprite::step() {
  if (over_) return true;
  const bool arrived = flight_->step(node_);
  if (passing_) passCheck();
  if (arrived) {
    arrive();
    over_ = true;
  }
  return over_;
}

void BattleFlySprite::hit(BattleUnitBase& target, bool atNode) {
  HitBase hit(*caster_, hurt_, spec_.hit ? *spec_.hit : HitSpec{});
  hit.addTo(target);
  if (atNode) {
    hit.start(node_.x, node_.y);
  } else {
    hit.start();
  }
}

void BattleFlySprite::arrive() {
  FightCore& fight = caster_->fight();
  if (passing_ || !spec_.hit) return;
  // No hit lands once the fight is decided, nor in a replay, whose route brings the damage.
  if (!skill_->route() && !fight.isEnd()) {
    for (BattleUnitBase* target : targets_) {
      if (target->isDie()) continue;
      hit(*target, true);
      skill_->setupBuff(Presence::Battle, *target);
    }
  }
  const std::string& sound = skill_->getBasicData().getAudio().onHit;
  if (!sound.empty()) fight.presenter().sound(sound);
}

void BattleFlySprite::passCheck() {
  FightCore& fight = caster_->fight();
  node_.y = caster_->getCrossPoint(node_.x).y + spec_.offset.y;
  if (skill_->route()) return;
  if (!passStarted_) {
    passStarted_ = true;
    for (const Target& t : caster_->getTroop().getHostileTroop().getAllHero().targets) {
      passList_.push_back(t.unit);
    }
  }
  const double speed = skill_->getBasicData().getFlySpeed();
  const double x = node_.x;
  // A unit up to one step ahead, or crossed since the last frame (a fast frame or a large
  // time scale), is hit once; each is checked against the whole stretch flown. The far end
  // is closed, so a unit a whole number of steps away is hit on the frame it comes in reach.
  const bool right = facing_ > 0;
  const double from = lastX_;
  lastX_ = x;
  if (fight.isEnd()) return;
  const std::string& sound = skill_->getBasicData().getAudio().onHit;
  for (size_t i = 0; i < passList_.size();) {
    BattleUnitBase* unit = passList_[i];
    const double ux = unit->getPositionX();
    const bool ahead = right ? from < ux && ux <= x + speed : x - speed <= ux && ux < from;
    if (ahead) {
      passList_.erase(passList_.begin() + static_cast<std::ptrdiff_t>(i));
      hit(*unit, facing_ < 0);
      if (!sound.empty()) fight.presenter().sound(sound);
      if (fight.isEnd()) return;
    } else {
      ++i;
    }
  }
}

}  // namespace hm
