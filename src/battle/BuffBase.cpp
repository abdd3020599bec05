/*
 * Runs a buff from attachment to removal. addTo places it and fires OnOccur, tick counts frames
 * and fires OnTick, and setEnd merely raises a flag: effects are undone in remove. Attribute
 * changes are logged in changed_ as they are applied, so removal reverses what was really done,
 * however many ticks or layers added to it. With a route, the entry's end frame replaces the
 * timers, and the buff's own hurt is left out.
 */
#include "battle/BuffBase.h"

#include <cmath>

#include "battle/BattleMath.h"
#include "battle/BattlePresenter.h"
#include "battle/FightCore.h"
#include "battle/HitBase.h"
#include "battle/HurtObject.h"
#include "battle/Player.h"
#include "battle/SkillBase.h"
#include "battle/Troop.h"

namespace hm {

// A level the row lacks falls back to level 1, which must therefore exist: level_data_ is read
// straight away.
BuffBase::BuffBase(const BuffRow& row, int level, SkillBase& skill,
                   std::shared_ptr<HurtObject> hurt, const RouteEntry* route)
    : basic_(&row),
      level_data_(row.getLevelBasicData(level) ? row.getLevelBasicData(level)
                                               : row.getLevelBasicData(1)),
      skillModel_(&skill),
      maker_(&skill.hero()),
      hurt_object_(std::move(hurt)),
      route_(route) {
  if (hurt_object_) hurt_object_->hurtIndex = -1;  // damage over time never knocks back
  basicTimes_ = level_data_->getEffectTimes();
  basicInterval_ = level_data_->getEffectInterval();
  frameTotal_ = level_data_->getEffectDuration();
  times_ = basicTimes_;
  effect_list_attr_ = level_data_->getEffectListAttr();
  serial_ = maker_->fight().nextSerial();
}

BuffBase::~BuffBase() = default;

bool BuffBase::matches(int present, Presence place) const {
  return present == static_cast<int>(Presence::All) || present == static_cast<int>(place);
}

void BuffBase::addTo(BattleUnitBase& unit) {
  host_ = &unit;
  // The buff must already be owned by a shared_ptr for shared_from_this to work. When the unit
  // refuses or merges it, neither picture nor OnOccur follows.
  if (!unit.addBuff(shared_from_this())) return;
  const auto& skin = basic_->getSkin();
  if (skin && !skin->over.empty()) {
    maker_->fight().presenter().buffShown(unit, serial_, *skin);
    shown_ = true;
    looping_ = skin->loop.value_or(false) && skin->loopName.empty();
  }
  eventOnOccur();
}

void BuffBase::eventOnOccur() {
  FightCore& fight = maker_->fight();
  if (basic_->getTrigger(static_cast<int>(BuffEvent::OnOccur))) {
    {
      // A recorded buff brings these along when it is replayed.
      FightCore::RecordQuiet quiet(fight);
      reckonAttribute(Presence::Battle, BuffEvent::OnOccur);
    }
    if (!route_) reckonEffectHurt(Presence::Battle, BuffEvent::OnOccur);
  }
  const auto& skin = basic_->getSkin();
  if (!skin || !host_) return;
  if (!skin->replace.empty()) {
    // With a delay the swap waits between 17/30 and 17/30 + 0.999, roughly 0.57 to 1.57.
    const double delay =
        skin->delay ? 17.0 / 30 + static_cast<double>(fight.looks().between(0, 999)) / 1000 : 0;
    fight.presenter().unitSkinReplaced(*host_, *skin, delay);
  }
  if (skin->loop && skin->over.empty()) fight.presenter().unitLooping(*host_, true);
}

void BuffBase::reckonAttribute(Presence place, BuffEvent event) {
  std::vector<std::string> words;
  for (const BuffAttributeEffect& entry : effect_list_attr_) {
    if (!matches(entry.present, place) || entry.event != static_cast<int>(event)) continue;
    // One log entry per application: a +5 entry fired on three ticks is stored three times, and
    // unReckonAttribute takes off 15.
    changed_.push_back(Change{entry.attributeId, entry.value});
    if (troop_) {
      troop_->reckonAttribute(entry.attributeId, entry.value);
    } else if (host_) {
      std::string word = host_->reckonAttribute(entry.attributeId, entry.value);
      if (!word.empty()) words.push_back(std::move(word));
    }
  }
  if (!words.empty() && host_) maker_->fight().presenter().floatWords(*host_, words);
}

void BuffBase::unReckonAttribute() {
  for (const Change& change : changed_) {
    if (troop_) {
      troop_->unReckonAttribute(change.id, change.value);
    } else if (host_) {
      host_->unReckonAttribute(change.id, change.value);
    }
  }
  // Emptying the log keeps a second call from taking the same changes off twice.
  changed_.clear();
}

void BuffBase::reckonEffectHurt(Presence place, BuffEvent event) {
  const int type = maker_->getBasicData().getHurtType();
  const auto& skin = basic_->getSkin();
  for (const BuffHurtEffect& entry : level_data_->getEffectHurt()) {
    if (!matches(entry.present, place) || entry.event != static_cast<int>(event)) continue;
    if (entry.kind == 2) {
      // Kind 2 fills the shield from the maker's maximum: 10 percent of 2005 rounds up to 201. It
      // is assigned, not added, so a new layer refills the shield instead of enlarging it.
      hp_ = ceilExact(entry.value * maker_->getMaxHp() / 100);
      continue;
    }
    if (entry.kind != 1) continue;
    if (!hurt_object_) return;  // buffs placed without a hit have nothing to hurt with
    // Hurt grows with the layers: 100 at three layers is 300.
    hurt_object_->hurt = entry.value * overlay_;
    auto hurtOne = [&](BattleUnitBase& unit, bool atHeight) {
      if (unit.isDie()) return;
      if (!skin) {
        unit.doHurt(*hurt_object_, type, maker_);
      } else if (atHeight) {
        HitBase(*maker_, hurt_object_, skin->hit).addTo(unit).start(0, unit.getPositionY());
      } else {
        HitBase(*maker_, hurt_object_, skin->hit).addTo(unit).start();
      }
    };
    // Target 1 is the host alone, and a side's halo has no such unit. Other targets mean every
    // living unit in the lines of the host's own troop.
    if (basic_->getTarget() == 1) {
      if (host_ && !troop_) hurtOne(*host_, true);
    } else {
      Troop* troop = troop_ ? troop_ : (host_ ? &host_->getTroop() : nullptr);
      if (!troop) continue;
      for (const auto& line : troop->lines()) {
        // Loops over a copy, because hurt can kill, and doDie takes units off the troop's lists.
        for (BattleUnitBase* unit : std::vector<BattleUnitBase*>(line->getHeros())) {
          hurtOne(*unit, false);
        }
      }
    }
  }
}

// Returns the part of the damage the shield took. With 300 left, 120 returns 120 and leaves 180; a
// following 250 returns 180 and ends the buff.
double BuffBase::negativeHurt(double damage) {
  if (hp_ <= 0) return 0;
  if (damage < hp_) {
    hp_ -= damage;
    return damage;
  }
  const double absorbed = hp_;
  hp_ = 0;
  setEnd();
  return absorbed;
}

double BuffBase::getAttribute(int id, Presence place) const {
  double sum = 0;
  for (const BuffAttributeEffect& entry : effect_list_attr_) {
    if (entry.attributeId == id && matches(entry.present, place)) sum += entry.value;
  }
  return sum;
}

// frameForTick_ is left alone, so a refresh prolongs the buff without putting off its next tick.
void BuffBase::reset() {
  frame_ = 0;
  times_ = basicTimes_;
}

void BuffBase::overlay() {
  reset();
  // Below the limit a new layer fires OnOccur again and its attributes are added once more; at the
  // limit only the time is renewed.
  if (basic_->getEffectOverlay() > overlay_) {
    ++overlay_;
    eventOnOccur();
  }
}

void BuffBase::tick(int frame) {
  if (isEnd_) return;
  // frame_ starts at -1, so a fresh buff of 30 frames at scale 1 ends on its 31st tick.
  ++frame_;
  // Without an end frame in its entry, a replayed buff stays until something else ends or removes
  // it.
  if (route_) {
    if (route_->kind == RouteKind::Buff && route_->endFrame && *route_->endFrame <= frame) {
      setEnd();
    }
    return;
  }
  const double S = maker_->config().timeScale;
  // Table frames shrink as the time scale grows: 45 frames at scale 2 become 23.
  auto limit = [S](int frames) { return static_cast<int>(ceilExact(frames / S)); };
  switch (basic_->lifetime()) {
    case BuffLifetime::Shield:
      if (hp_ <= 0) setEnd();
      break;
    case BuffLifetime::Duration:
      if (frameTotal_ > 0 && frame_ >= limit(frameTotal_)) setEnd();
      break;
    case BuffLifetime::Periodic:
      // Ending does not cut this frame short, so a tick due now still fires. At scale 1, 30 frames
      // with an interval of 10 give ticks on calls 10, 20 and 30, before the end on call 31.
      if (frameTotal_ > 0 && frame_ >= limit(frameTotal_)) setEnd();
      ++frameForTick_;
      if (basicInterval_ > 0 && frameForTick_ == limit(basicInterval_)) {
        eventOnTick();
        frameForTick_ = 0;
        // A count of 0 from the table sets no limit; a count of 3 ends the buff right after its
        // third tick.
        if (times_ > 0 && --times_ == 0) setEnd();
      }
      break;
    case BuffLifetime::None:
      break;
  }
}

void BuffBase::eventOnTick() {
  // Read afresh on each tick, so entries follow the maker when it moves between backup and battle;
  // OnOccur uses Battle throughout.
  const Presence place = maker_->isInBackup() ? Presence::Back : Presence::Battle;
  reckonEffectHurt(place, BuffEvent::OnTick);
  reckonAttribute(place, BuffEvent::OnTick);
}

void BuffBase::eventOnRemoved() {
  if (basic_->getTrigger(static_cast<int>(BuffEvent::OnOccur))) {
    // Quiet for the same reason as in eventOnOccur: a replayed buff undoes its own changes when it
    // is removed.
    FightCore::RecordQuiet quiet(maker_->fight());
    unReckonAttribute();
  }
  onEnd();
  // Only when the maker is still busy with the skill that made this buff; a later skill must not
  // be cut off.
  if (maker_->getCurrentSkill() == skillModel_) skillModel_->recovery();
  const auto& skin = basic_->getSkin();
  if (!skin || !host_) return;
  if (!skin->replace.empty()) maker_->fight().presenter().unitSkinRestored(*host_, skin->remove);
  if (skin->loop && skin->over.empty()) maker_->fight().presenter().unitLooping(*host_, false);
}

void BuffBase::remove() {
  isEnd_ = true;
  removeSprite();
  eventOnRemoved();
}

void BuffBase::removeSprite() {
  // shown_ lets this run twice: doDie may already have hidden the picture before remove comes.
  if (!shown_ || !host_) return;
  shown_ = false;
  maker_->fight().presenter().buffHidden(*host_, serial_);
}

}  // namespace hm
