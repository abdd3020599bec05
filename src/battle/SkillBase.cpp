/*
 * Runs one skill of a battle unit from the check that it may begin to the end of its cast. start
 * resets the per-cast state and lists the attack frames, tick fires the attacks and the hit frame
 * as its counter reaches them, and stop gives back what the cast held. Damage and healing travel
 * in a HurtObject built from the caster's attributes and the level row. When a route entry is set,
 * targets and summons are read from it instead of being chosen, and the steps that reckon or
 * record results are left out.
 */
#include "battle/SkillBase.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleMath.h"
#include "battle/BattlePresenter.h"
#include "battle/BuffBase.h"
#include "battle/BulletFactory.h"
#include "battle/FightCore.h"
#include "battle/HaloBase.h"
#include "battle/HitBase.h"
#include "battle/HurtObject.h"
#include "battle/ScriptRegistry.h"
#include "battle/Troop.h"

namespace hm {

SkillBase::SkillBase(BattleUnitBase& hero, const SkillRow& row, const SkillLevelRow& level,
                     int startCount)
    : hero_(&hero), basic_(&row), level_data_(&level) {
  // A start count matters only for a skill with a round. With start count 2 and round 3 the skill
  // opens at 2 attacks of its unit, then at 5, then at 8. Otherwise the threshold is 0 and
  // canRelease does not look at the attack count.
  const int start = startCount > 0 && level.getRound() > 0 ? startCount : 0;
  atkStart_ = start;
  atkNextTime_ = start;
}

SkillBase::~SkillBase() = default;

bool SkillBase::canRelease() const {
  // A recorded cast was already decided, so neither cooldown nor attack count may hold it back.
  if (route_) return true;
  return cooldown_ == 0 && (atkNextTime_ == 0 || hero_->getAttackTimes() >= atkNextTime_);
}

bool SkillBase::start(Presence place, bool forced) {
  if (!forced && !canRelease()) return false;
  // An onStart that returns true has taken the cast over: nothing below runs, not even the reset,
  // and the start still counts as done.
  if (onStart()) return true;
  FightCore& fight = hero_->fight();
  BattlePresenter& presenter = fight.presenter();
  frame_ = 0;
  added_angry_ = false;
  cleared_angry_ = false;
  isEnd_ = false;
  hitFrameDone_ = false;
  atkFrames_.clear();
  targets_.reset();
  totalFrames_ = basic_->getTotalFrames();
  hurtIndex_ = 0;
  summonCursor_ = 0;
  // The serial is handed out with the cast entry and again with each reported summon, which ties
  // them to the same cast.
  serial_ = fight.nextSerial();
  // The raised z order and scale last until resumeFight, which acts only while pauseFight_ is set.
  if (isMain()) {
    pauseFight_ = true;
    presenter.unitZOrder(*hero_, 2000);
    presenter.unitScale(*hero_, 1.3);
    presenter.unitHitTint(*hero_, false);
  }
  const auto& hit = basic_->getHitScript();
  if (totalFrames_ > 0) {
    const PerAttack& intervals = level_data_->getInterval();
    const PerAttack& hurts = level_data_->getHurt();
    // Several attacks need a hurt value for each interval, since currentEntry pairs them by
    // position. Offsets count from the attack frame, not from each other: attack frame 10 with
    // intervals 0, 5 and 12 gives attacks at 10, 15 and 22. If the lists do not match, there is
    // one attack at 10.
    if (intervals.list && hurts.list && intervals.size() == hurts.size()) {
      for (double offset : intervals.values) {
        atkFrames_.push_back(basic_->getAttackFrame() + static_cast<int>(offset));
      }
    } else {
      atkFrames_.push_back(basic_->getAttackFrame());
    }
    if (const std::string& animation = basic_->getAnimation(); !animation.empty()) {
      PoseArgs args;
      args.animation = animation;
      presenter.unitPose(*hero_, UnitPose::Attack, args);
      // The choice between voices 1 and 2 is drawn from looks(), while chances and summon
      // positions are drawn from rules().
      if (animation == "skill0") {
        presenter.voice(hero_->getBasicData().getSkin(),
                        static_cast<int>(fight.looks().between(1, 2)));
      }
    }
    if (hit && hit->zorderTop) presenter.unitZOrder(*hero_, 1000);
  } else {
    // Without frames there is no attack to wait for, so buffs and halos are applied at once.
    if (has(SkillType::Buff)) setupBuff(place, *hero_);
    if (has(SkillType::Halo)) setupHalo(place);
  }
  {
    // A replayed cast sets these itself; the route need not carry them.
    FightCore::RecordQuiet quiet(fight);
    // Extras with id 30 hold a status for the length of the cast, and statusesHeld_ tells stop to
    // clear them. The quiet guard ends with this block, so recordCast runs outside it.
    for (const Additional& extra : level_data_->getAdditional()) {
      if (extra.id != 30) continue;
      hero_->setStatus(static_cast<int>(extra.value));
      statusesHeld_ = true;
    }
  }
  // The cooldown runs from the start of the cast, not from its end. canRelease refuses until
  // coolOneFrame has counted it down to 0.
  if (basic_->getCD() > 0) {
    cooldown_ = basic_->getCD();
    fight.coolDown(*this);
  }
  if (const auto& motion = basic_->getMotion(); motion && motion->zoom) {
    const ZoomSpec& zoom = *motion->zoom;
    // The camera gets the full length of the zoom first, and the presenter shows it only if the
    // camera accepts.
    if (fight.camera().startZoom(zoom.in + zoom.hold + zoom.out)) presenter.zoom(*hero_, zoom);
  }
  // Kept for the whole cast, because tick falls back on them when a later attack finds nobody.
  startTargets_ = getTargets();
  recordCast(startTargets_);
  if (atkStart_ > 0 && level_data_->getRound() > 0) atkNextTime_ += level_data_->getRound();
  onStartFinish();
  return true;
}

// Only a fight reckoned here writes a cast entry. A target that is a whole troop is written with
// index 0 and its side, the form UnitRef sets aside for a side.
void SkillBase::recordCast(const TargetChoice& choice) {
  if (!live() || hero_->replayed()) return;
  RouteEntry cast = RouteEntry::of(RouteKind::Cast);
  cast.frame = hero_->fight().frame();
  cast.skillId = getId();
  for (const Target& t : choice.targets) {
    if (t.unit) {
      cast.targets.push_back(UnitRef{t.unit->getIndex(), t.unit->getSide()});
    } else if (t.troop) {
      cast.targets.push_back(UnitRef{0, t.troop->getType()});
    }
  }
  cast.targetX = choice.aimX;
  hero_->fight().presenter().routeEntry(*hero_, cast, serial_);
}

void SkillBase::tick() {
  const double r = hero_->getAttackRatio();
  ++frame_;
  // The comparison is strict, so an attack or hit that falls on the very last frame still happens
  // and the cast ends one tick later.
  if (frame_ > scaledFrame(totalFrames_, r)) {
    stop();
    return;
  }
  BattlePresenter& presenter = hero_->fight().presenter();
  const SkillAudioSpec& audio = basic_->getAudio();
  if (!audio.cueFile.empty() && frame_ == scaledFrame(audio.cueFrame, r)) {
    presenter.sound(audio.cueFile);
  }
  if (const auto& motion = basic_->getMotion(); motion && motion->shake) {
    if (frame_ == motion->shake->frame) presenter.shake(*motion->shake);
  }
  // Each attack fires once, on the first tick at or past its frame, so a change of speed in
  // the middle of a cast neither loses attacks nor repeats them. A frame of 0 never comes.
  while (!atkFrames_.empty() && atkFrames_.front() > 0 &&
         frame_ >= scaledFrame(atkFrames_.front(), r)) {
    // From here the anger counts as spent. stop restores it only if the cast ended before any
    // attack or hit frame.
    cleared_angry_ = true;
    ++hurtIndex_;
    // The frame must leave the list before the attack fires, because currentEntry works out the
    // number of the attack from how many frames remain.
    atkFrames_.erase(atkFrames_.begin());
    TargetChoice choice = getTargets();
    if (choice.targets.empty()) choice = startTargets_;
    eventOnAttackStart(choice.targets, choice.aimX, hurtIndex_);
    if (!audio.everyAttack.empty()) presenter.sound(audio.everyAttack);
    // The attack itself may have stopped this skill, for instance through removeTarget clearing
    // the unit's current skill, and then no more of the cast may run.
    if (isEnd_) return;
  }
  if (!audio.atAttackFrame.empty() && basic_->getAttackFrame() > 0 &&
      frame_ == scaledFrame(basic_->getAttackFrame(), r)) {
    presenter.sound(audio.atAttackFrame);
  }
  const int hitFrame = basic_->getHitFrame();
  // Reached or passed both count, as with attacks, and hitFrameDone_ keeps the hit from repeating
  // on later ticks.
  if (hitFrame <= 0 || hitFrameDone_ || frame_ < scaledFrame(hitFrame, r)) return;
  hitFrameDone_ = true;
  cleared_angry_ = true;
  const PerAttack& interval = level_data_->getInterval();
  // Only a plain interval of 0 lands a HitBase on the hit frame. With any other interval this step
  // still gives anger, buffs and side effects.
  const bool single = !interval.list && interval.number() == 0;
  const auto& hit = basic_->getHitScript();
  if (single && hit && !audio.onHit.empty()) presenter.sound(audio.onHit);
  addAngry();
  // A replayed cast has its sound and anger by now; the results below are for live casts only.
  if (!live()) return;
  // A Lock bullet has already stored its targets, and those are kept. For the rest the targets are
  // chosen now.
  if (!targets_) targets_ = getTargets().targets;
  if (targets_->empty()) return;
  // A copy, because removeTarget can erase from targets_ while the buffs and hits below are being
  // applied.
  const TargetList targets = *targets_;
  reckonBuff(targets);
  reckonEffects();
  if (single && hit) {
    // One object serves all targets, and Cure goes before Hurt when a skill has both types.
    std::shared_ptr<HurtObject> object;
    if (has(SkillType::Cure)) {
      object = makeCureObject();
    } else if (has(SkillType::Hurt)) {
      object = makeHurtObject();
    }
    if (object) {
      for (const Target& t : targets) {
        if (t.unit) HitBase(*hero_, object, *hit).addTo(*t.unit).start();
      }
    }
  }
  targets_.reset();
}

// An attack takes the first path that fits: a bullet, a summon, or a direct hit. The first two
// return early, so buffs and side effects are not reckoned here for them.
void SkillBase::eventOnAttackStart(const TargetList& targets, std::optional<double> aimX, int n) {
  addAngry();
  if (const auto& bullet = basic_->getBullet()) {
    if (targets.empty()) return;
    BattleUnitBase* first = targets.front().unit;
    switch (bullet->type) {
      case BulletType::Single:
        BulletFactory::make(targets, *hero_, *this, *bullet, aimX, n);
        break;
      case BulletType::Lock:
        BulletFactory::makeLock(targets, *hero_, *this, *bullet, n);
        // The locked units are remembered for the hit frame, and removeTarget can take them out
        // until then.
        targets_ = targets;
        break;
      case BulletType::Boom:
        BoomFactory::make(targets, *hero_, *this, *bullet, aimX, n);
        break;
      // Pass and Straight both fly a line at the first unit, but only Pass is given the aimed x. A
      // target that is a troop has no unit, so no line is made.
      case BulletType::Pass:
        if (first) BulletFactory::makeLine(*first, *hero_, *this, *bullet, aimX, n);
        break;
      case BulletType::Straight:
        if (first) BulletFactory::makeLine(*first, *hero_, *this, *bullet, std::nullopt, n);
        break;
      default:
        break;
    }
    return;
  }
  if (level_data_->getBattleUnit()) {
    summon(targets);
    return;
  }
  // With a hit frame above 0 the hit belongs to tick. Only a hit frame of 0 lands it together with
  // the attack.
  if (basic_->getHitFrame() != 0 || !live()) return;
  if (const auto& hit = basic_->getHitScript()) {
    const SkillAudioSpec& audio = basic_->getAudio();
    if (!audio.onHit.empty()) hero_->fight().presenter().sound(audio.onHit);
    if (!hit->effect.empty() && n == 1) showEffect(targets, aimX);
    std::shared_ptr<HurtObject> object = makeHurtObject();
    object->hurtIndex = n;
    for (const Target& t : targets) {
      if (t.unit) HitBase(*hero_, object, *hit).addTo(*t.unit).start();
    }
  }
  // Buffs and side effects come once per cast: a cast of three attacks makes three hits but
  // reckons these on the first alone.
  if (n == 1) {
    reckonBuff(targets);
    reckonEffects();
  }
}

void SkillBase::showEffect(const TargetList& targets, std::optional<double> aimX) {
  const BattleUnitBase* first = targets.empty() ? nullptr : targets.front().unit;
  if (!first) return;
  // The aimed x replaces the first unit's own x when there is one; the y is the unit's in both
  // cases.
  hero_->fight().presenter().effectShown(
      basic_->getHitScript()->effect, aimX.value_or(first->getPositionX()), first->getPositionY());
}

void SkillBase::summon(const TargetList& targets) {
  if (targets.empty()) return;
  const Target& first = targets.front();
  const BattleUnitRow& row = *level_data_->getBattleUnit();
  FightCore& fight = hero_->fight();
  BattleUnitRecord record;
  double x = 0;
  if (!live()) {
    // A replayed cast summons what its route recorded, and nothing once the list is used up.
    if (summonCursor_ >= route_->summons.size()) return;
    record = route_->summons[summonCursor_++];
    x = record.x.value_or(hero_->getPositionX());
  } else {
    Troop& troop = first.troop ? *first.troop : first.unit->getTroop();
    // With a keep of 3, a troop that already has three units of this id gets no fourth. This comes
    // before the draw, so a refused summon takes no number from rules().
    if (row.getKeep() > 0 && troop.getBattleUnitAmount(row.getUnitId()) >= row.getKeep()) return;
    const double d = static_cast<double>(fight.rules().between(1, 200));
    const int side = first.troop ? first.troop->getType() : first.unit->getSide();
    // The unit appears 101 to 300 away from the caster. With the caster at x 500 and a draw of 40,
    // side 2 gets 640 and the other side 360.
    x = side == 2 ? hero_->getPositionX() + 100 + d : hero_->getPositionX() - 100 - d;
    record.attributes.assign(kAttributeCount, 0);
    record.hasAttributes = true;
    record.attributes[1] = 1;
    // Attribute 2 is the one makeHurtObject takes damage from. A caster with 200 and a row attack
    // of 50 give the summoned unit 100.
    record.attributes[2] = hero_->attr(2) * row.getAttack() / 100;
    record.x = x;
  }
  // These fields come from the row for live and replayed summons alike and overwrite what a
  // recorded unit carried. Its attributes and x are left as recorded.
  record.skills = row.getSkills();
  record.id = row.getUnitId();
  record.skin = row.getSkin();
  record.attacked = row.getAttacked();
  record.canAttack = row.getCanAttack();
  record.index = 0;
  record.duration = row.getDuration();
  record.opacity = row.getOpacity();
  BattleUnitBase* made = first.troop ? first.troop->addBattleUnit(std::move(record), row, x)
                                     : first.unit->addBattleUnit(std::move(record), row, x);
  if (made && live() && !hero_->replayed()) fight.presenter().summoned(*hero_, serial_, *made);
}

namespace {

// A buff of the row's script, found in the folder of the caster's skin, or a plain one.
std::shared_ptr<BuffBase> makeBuff(const BuffRef& ref, SkillBase& skill,
                                   std::shared_ptr<HurtObject> hurt, const RouteEntry* route) {
  const BuffRow& row = *ref.basic;
  std::shared_ptr<BuffBase> buff;
  if (!row.getEffectScript().empty()) {
    const ScriptRegistry& scripts = skill.hero().fight().scripts();
    // hurt is moved only inside this branch, so the plain buff below still receives it when no
    // script is found.
    if (const BuffScript* script =
            scripts.buff(skill.hero().getBasicData().getSkin(), row.getEffectScript())) {
      buff = (*script)(row, ref.level, skill, std::move(hurt), route);
    }
  }
  if (!buff) buff = std::make_shared<BuffBase>(row, ref.level, skill, std::move(hurt), route);
  // Called after construction, so that a script's own override runs, and before any caller adds
  // the buff to a unit.
  buff->onCreate();
  return buff;
}

}  // namespace

void SkillBase::reckonBuff(const TargetList& targets) {
  if (hero_->replayed()) return;
  const auto& buffs = level_data_->getBuffs();
  const auto& hit = basic_->getHitScript();
  const double maxAnger = hero_->config().MAX_ANGRY;
  for (const Target& t : targets) {
    BattleUnitBase* unit = t.unit;
    if (!unit) continue;
    // canAddBuff bars only the buffs and the hit that goes with them. The attribute changes below
    // still apply to the unit.
    if (!buffs.empty() && unit->canAddBuff()) {
      for (const BuffRef& ref : buffs)
        makeBuff(ref, *this, makeHurtObject(), nullptr)->addTo(*unit);
      if (hit) HitBase(*hero_, nullptr, *hit).addTo(*unit).start();
    }
    for (const AttributeChange& change : level_data_->getAttribute()) {
      // Kind 1 changes HP and kind 31 anger. Mode 1 takes a percentage of the current value and
      // mode 2 of the maximum: with 450 of 1000 HP, a value of 10 adds 45 or 100. Mode 3 is a flat
      // amount of anger.
      if (change.kind == 1) {
        double amount = 0;
        if (change.mode == 1) amount = floorExact(unit->getHp() * change.value / 100);
        if (change.mode == 2) amount = floorExact(unit->getMaxHp() * change.value / 100);
        unit->doAddHp(amount);
      } else if (change.kind == 31) {
        double amount = 0;
        if (change.mode == 1)
          amount = floorExact(unit->getAngry().value_or(0) * change.value / 100);
        if (change.mode == 2) amount = floorExact(maxAnger * change.value / 100);
        if (change.mode == 3) amount = change.value;
        if (amount != 0) unit->addAngry2(amount);
      }
    }
  }
}

void SkillBase::reckonEffects() {
  if (!live() || hero_->replayed()) return;
  for (const SideEffect& effect : level_data_->getEffects()) {
    const std::shared_ptr<HurtObject> object = makeHurtObject();
    std::vector<BattleUnitBase*> units;
    // Who 1 is the caster, who 2 the heroes of its troop. Any other number leaves the list empty
    // and the effect does nothing.
    if (effect.who == 1) {
      units.push_back(hero_);
    } else if (effect.who == 2) {
      for (const Target& t : hero_->getTroop().getAllHero().targets) units.push_back(t.unit);
    }
    for (BattleUnitBase* unit : units) {
      if (effect.kind == 32) {
        // Only a negative value costs HP, and rounding up favours the unit: 333 HP at -10 gives
        // -33.3, rounded to -33, so 33 is lost. No attacker is named for it.
        const double n = std::ceil(unit->getHp() * effect.value / 100);
        if (n < 0) unit->doHurt(-n, hero_->getBasicData().getHurtType(), nullptr);
      } else if (effect.kind == 29) {
        // Two percentages are multiplied, hence 10000: damage 500, hurt 120 and value 50 heal 300.
        unit->doAddHp(ceilExact(object->damage * object->hurt * effect.value / 10000));
      }
    }
  }
}

// Adds only the buffs marked for the given place. eventOnHurt also comes through here, with the
// unit that is to receive them.
void SkillBase::setupBuff(Presence place, BattleUnitBase& unit) {
  if (!live() || hero_->replayed()) return;
  if (!unit.canAddBuff()) return;
  for (const BuffRef& ref : level_data_->getBuffs()) {
    if (ref.basic->isPresent(static_cast<int>(place))) addBuff(ref, unit, nullptr, nullptr);
  }
}

void SkillBase::addBuff(const BuffRef& ref, BattleUnitBase& unit, const RouteEntry* route,
                        std::shared_ptr<HurtObject> hurt) {
  makeBuff(ref, *this, std::move(hurt), route)->addTo(unit);
}

// Brings the halos in line with the place instead of only adding: moving to Back puts up those
// present there and takes down those that are not.
void SkillBase::setupHalo(Presence place) {
  for (const BuffRef& ref : level_data_->getHalos()) {
    if (ref.basic->isPresent(static_cast<int>(place))) {
      addHalo(ref);
    } else {
      removeHalo(ref);
    }
  }
}

void SkillBase::addHalo(const BuffRef& ref) {
  const int type = basic_->getTargetType();
  const int id = ref.basic->getId();
  // One copy per slot and halo id: a halo present at both places is not stacked up by every
  // entry, exit and death of its unit.
  auto mine = [&](const std::vector<std::shared_ptr<HaloBase>>& halos) {
    return std::any_of(halos.begin(), halos.end(), [&](const auto& halo) {
      return halo->getId() == id && &halo->skill() == this;
    });
  };
  // The halo is built only after the check for an existing copy, so onCreate does not run for one
  // that would be dropped.
  auto make = [&] {
    auto halo = std::make_shared<HaloBase>(*ref.basic, ref.level, *this, makeHurtObject(),
                                           hero_->replayed());
    halo->onCreate();
    return halo;
  };
  if (type == 11) {
    Troop& hostile = hero_->getTroop().getHostileTroop();
    if (!mine(hostile.halos())) make()->addTo(hostile);
  } else if (type == 101) {
    if (!mine(hero_->getHalos())) make()->addTo(*hero_);
  } else if (type == 102) {
    if (!mine(hero_->getTroop().halos())) make()->addTo(hero_->getTroop());
  }
}

// The target types must lead to the same holders as in addHalo, or a halo would be looked for
// where it was never put.
void SkillBase::removeHalo(const BuffRef& ref) {
  const int type = basic_->getTargetType();
  const int id = ref.basic->getId();
  if (type == 11) hero_->getTroop().getHostileTroop().removeHalo(id);
  if (type == 101) hero_->removeHalo(id);
  if (type == 102) hero_->getTroop().removeHalo(id);
}

void SkillBase::addAngry() {
  // Both an attack and the hit frame call this, and the flag lets the unit gain anger once per
  // cast. A main skill gives none.
  if (added_angry_) return;
  added_angry_ = true;
  if (!isMain()) hero_->addAngryBySkillCast();
}

double SkillBase::currentEntry(const PerAttack& values) const {
  if (!values.list) return values.number();
  const int length = static_cast<int>(values.size());
  if (length == 0) return 0;
  // Entries count from 1. With three values, the first attack leaves two frames and reads entry 1,
  // and the third leaves none and reads entry 3. The clamp gives entry 1 before any attack has
  // fired, when 3 - 3 would be 0.
  const int index = std::clamp(length - static_cast<int>(atkFrames_.size()), 1, length);
  return *values.entry(index);
}

std::shared_ptr<HurtObject> SkillBase::makeHurtObject() {
  auto object = std::make_shared<HurtObject>();
  object->kind = HurtKind::Hurt;
  object->skill = this;
  object->caster = hero_;
  object->type = hero_->getBasicData().getHurtType();
  // Attribute 24 of the caster and of its halos is added to 100 percent: 10 and 5 give 115, so an
  // attribute 2 of 200 makes a damage of 230. The skill's own hurt value is kept apart in the
  // object. All of it is fixed at this moment.
  const double percent = 100 + hero_->attr(24) + hero_->getAttributeByHalo(24, Presence::Battle);
  object->damage = floorExact(percent * hero_->attr(2) / 100);
  object->hurt = currentEntry(level_data_->getHurt());
  object->bonus = level_data_->getBonus();
  object->cure = currentEntry(level_data_->getCure());
  return object;
}

std::shared_ptr<HurtObject> SkillBase::makeCureObject() {
  auto object = makeHurtObject();
  object->kind = HurtKind::Cure;
  // The plain percentage is replaced by a finished amount: damage 230 with a cure entry of 50
  // heals 115.
  object->cure = floorExact(object->damage * currentEntry(level_data_->getCure()) / 100);
  return object;
}

void SkillBase::hurtChangeToHp(double damage) {
  if (!has(SkillType::Hurt)) return;
  const double cure = currentEntry(level_data_->getCure());
  if (cure <= 0) return;
  // For a Hurt skill the cure entry is the share of damage given back to the caster. Damage 90 at
  // 15 percent is 13.5, rounded down to 13.
  const double heal = floorExact(damage * cure / 100);
  if (heal > 0) hero_->doAddHp(heal);
}

double SkillBase::getReduceHurtRatio(int type) {
  if (!has(SkillType::AvoidInjury)) return 0;
  const bool matches = (type == 1 && triggers(SkillEvent::OnPhysicalHurt)) ||
                       (type == 2 && triggers(SkillEvent::OnMagicHurt));
  if (!matches) return 0;
  const int chance = level_data_->getChance();
  // The draw comes after the event check, and a chance of 100 draws nothing. With a chance of 30,
  // draws from 1 to 30 pass.
  if (chance < 100 && hero_->fight().rules().between(1, 100) > chance) return 0;
  return level_data_->getHurt().number();
}

void SkillBase::eventOnHurt(int type, double damage, BattleUnitBase* attacker) {
  if (!live() || hero_->replayed()) return;
  const bool matches = (type == 1 && triggers(SkillEvent::OnPhysicalHurt)) ||
                       (type == 2 && triggers(SkillEvent::OnMagicHurt));
  if (!matches) return;
  const int chance = level_data_->getChance();
  if (chance < 100 && hero_->fight().rules().between(1, 100) > chance) return;
  TargetList targets;
  const int targetType = basic_->getTargetType();
  // 101 answers on the caster itself and 13 on the attacker, if there is one. Other types choose
  // targets as a cast would.
  if (targetType == 101) {
    targets.push_back(Target::of(hero_));
  } else if (targetType == 13) {
    if (attacker) targets.push_back(Target::of(attacker));
  } else {
    targets = getTargets().targets;
  }
  if (targets.empty()) return;
  const double hurt = level_data_->getHurt().number();
  for (const Target& t : targets) {
    if (!t.unit) continue;
    if (has(SkillType::Thorns) && hurt > 0) {
      // Thorns returns a percentage of the damage taken: 200 at a hurt of 25 sends back 50, in the
      // name of this unit and skill.
      t.unit->doHurt(floorExact(damage * hurt / 100), hero_->getBasicData().getHurtType(), hero_,
                     this);
    }
    if (has(SkillType::Buff)) setupBuff(Presence::Battle, *t.unit);
  }
}

// The answer is start's own result only for a skill triggered by entering. A replayed unit or a
// skill triggered by leaving gives no value, and any other skill gives false.
std::optional<bool> SkillBase::eventOnEnterBattle() {
  if (hero_->replayed()) return std::nullopt;
  if (triggers(SkillEvent::OnEnterBattle)) return start(Presence::Battle);
  if (triggers(SkillEvent::OnLeaveBattle)) {
    setupHalo(Presence::Battle);
    return std::nullopt;
  }
  return false;
}

void SkillBase::eventOnLeaveBattle() {
  if (hero_->replayed()) return;
  if (triggers(SkillEvent::OnLeaveBattle)) {
    start(Presence::Back);
  } else if (triggers(SkillEvent::OnEnterBattle)) {
    // A skill that started on entering is not cast again here; only its halos are adjusted to the
    // new place.
    setupHalo(Presence::Back);
  }
}

// True only when a skill triggered by death really started. Halos put up on entering are adjusted
// as if the unit had left.
bool SkillBase::eventOnDie() {
  if (hero_->replayed()) return false;
  if (triggers(SkillEvent::OnDie)) return start(Presence::Battle);
  if (triggers(SkillEvent::OnEnterBattle)) setupHalo(Presence::Back);
  return false;
}

void SkillBase::eventOnHitTarget(BattleUnitBase*, double, bool) {}

void SkillBase::showHitAnimation(BattleUnitBase& target, const RouteEntry& entry) {
  // The skill's own hit script goes first, then the one of its bullet. The HitBase gets the
  // recorded entry and no HurtObject, so nothing is reckoned anew.
  std::optional<HitSpec> spec = basic_->getHitScript();
  if (!spec && basic_->getBullet()) spec = basic_->getBullet()->hit;
  if (spec) HitBase(*hero_, nullptr, *spec, &entry).addTo(target).start();
}

void SkillBase::showBuffAnimation(BattleUnitBase& target, int buffId, const RouteEntry& entry) {
  for (const BuffRef& ref : level_data_->getBuffs()) {
    if (ref.basic->getId() == buffId) addBuff(ref, target, &entry, nullptr);
  }
}

TargetChoice SkillBase::getTargets() {
  if (route_) {
    return TargetChoice{hero_->fight().getHeroByIds(route_->targets), route_->targetX};
  }
  return hero_->getTargets(this);
}

// Works only while targets are being held. Losing the last one ends the cast, but only if this
// skill is still the unit's current one.
void SkillBase::removeTarget(BattleUnitBase& unit) {
  if (!targets_) return;
  const auto it = std::find(targets_->begin(), targets_->end(), Target::of(&unit));
  if (it == targets_->end()) return;
  targets_->erase(it);
  if (targets_->empty() && hero_->getCurrentSkill() == this) hero_->clearCurrentSkill();
}

void SkillBase::stop() {
  // stop can be called again on a finished cast. This remembers whether it is the first call, so
  // that anger is restored and the darkening lifted just once; eventOnAttackEnd runs each time.
  const bool first = !isEnd_;
  isEnd_ = true;
  if (isMain() && !cleared_angry_ && first) hero_->restoreAngry();
  const auto& hit = basic_->getHitScript();
  BattlePresenter& presenter = hero_->fight().presenter();
  if (hit && hit->zorderTop) presenter.unitZOrder(*hero_, hero_->getZOrder());
  // A second stop gives nothing back twice: the statuses and the darkening were held once.
  if (statusesHeld_) {
    statusesHeld_ = false;
    FightCore::RecordQuiet quiet(hero_->fight());
    for (const Additional& extra : level_data_->getAdditional()) {
      if (extra.id == 30) hero_->clearStatus(static_cast<int>(extra.value));
    }
  }
  if (first) {
    if (const auto& motion = basic_->getMotion(); motion && motion->dark) presenter.undarken();
  }
  resumeFight();
  eventOnAttackEnd();
}

void SkillBase::resumeFight() {
  // The flag makes repeated calls harmless: the fight is resumed once for each cast that held it.
  if (!pauseFight_) return;
  pauseFight_ = false;
  hero_->fight().resume();
  BattlePresenter& presenter = hero_->fight().presenter();
  presenter.unitZOrder(*hero_, hero_->getZOrder());
  presenter.unitScale(*hero_, 1);
}

void SkillBase::recovery() {
  // Moves the end of the cast to a number of frames from now: at frame 20 with a recovery of 8 the
  // total becomes 28. A row without recovery keeps its total.
  if (basic_->getFrameRecovery() > 0) totalFrames_ = frame_ + basic_->getFrameRecovery();
}

// True means a frame was counted, even the last one. From 1 the first call returns true and leaves
// 0, and the next returns false.
bool SkillBase::coolOneFrame() {
  if (cooldown_ <= 0) return false;
  --cooldown_;
  return true;
}

}  // namespace hm
