// The hit points, anger and death of BattleUnitBase: losses and heals, the anger a unit gains
// from hits, kills, casts and the line, and what its death sets off.
#include "battle/BattleUnitBase.h"

#include <algorithm>
#include <cmath>

#include "battle/BattlePresenter.h"
#include "battle/BuffBase.h"
#include "battle/FightCore.h"
#include "battle/HaloBase.h"
#include "battle/Player.h"
#include "battle/SkillBase.h"
#include "battle/Troop.h"
#include "tables/HeroCatalog.h"

namespace hm {

// The loss is recorded before doDie runs, so a route holds the Hit ahead of the Death it causes.
// hp_ is not held at zero: a unit with 50 that loses 80 stands at -30.
void BattleUnitBase::doDecHp(double amount, BattleUnitBase* attacker, bool critical,
                             const SkillBase* skill, const HitWords& words) {
  if (amount == 0) return;
  const double before = hp_;
  hp_ -= amount;
  if (!replayed() && !recordingQuiet()) {
    RouteEntry hit = RouteEntry::of(RouteKind::Hit);
    hit.amount = amount;
    if (attacker) hit.other = UnitRef{attacker->getIndex(), attacker->getSide()};
    // A summon names its whole side, so its hits name no skill.
    hit.skillId = skill && attacker && attacker->getIndex() != 0 ? skill->getId() : 0;
    hit.miss = words.miss;
    hit.block = words.block;
    hit.crit = critical;
    hit.reduce = words.reduce;
    hit.immune = words.immune;
    hit.first = words.first;
    recordRoute(hit);
  }
  if (hp_ <= 0) {
    // Reached again by each later loss at or below zero; doDie returns at once when die_ is set.
    // In the example above, before is 50 and the attacker is paid, while a further hit finds
    // before at -30 and pays nothing.
    doDie();
    // Only the loss that kills pays the killer; later hits on the fallen pay nothing.
    if (attacker && before > 0) attacker->addAngryByKilled(*this);
  }
  // A critical hit outranks this: skill digits appear only for a non-critical hit by a skill whose
  // animation name does not begin with "attack".
  const bool skillDigits = skill && !skill->getBasicData().getAnimation().starts_with("attack");
  fight().presenter().hpNumber(*this, amount,
                               critical      ? HpNumber::CriticalDamage
                               : skillDigits ? HpNumber::SkillDamage
                                             : HpNumber::Damage);
  fight().presenter().unitHitTint(*this, true);
}

void BattleUnitBase::doAddHp(double amount) {
  if (amount == 0) return;
  if (amount < 0) {
    // A negative heal becomes a loss with no attacker, so a death from it pays no one.
    doDecHp(-amount, nullptr, false, nullptr);
    return;
  }
  // Only hp_ is capped. With 90 of 100 left, a heal of 30 fills the unit to 100, yet 30 is
  // recorded and shown; the replay meets the same cap.
  hp_ = std::min(hp_ + amount, max_hp_);
  if (!replayed() && !recordingQuiet()) {
    RouteEntry heal = RouteEntry::of(RouteKind::Heal);
    heal.amount = amount;
    recordRoute(heal);
  }
  fight().presenter().hpNumber(*this, amount, HpNumber::Heal);
}

void BattleUnitBase::doAddHpByRatio(double percent) {
  double heal = std::ceil(max_hp_ * percent / 100);
  // Clipping to the missing part keeps the number shown true: 10 percent of 1005 rounds up to 101,
  // but a unit at 950 is healed and shown 55.
  heal = std::min(heal, max_hp_ - hp_);
  doAddHp(heal);
}

void BattleUnitBase::doDie() {
  if (die_) return;
  if (pause_) resume();
  die_ = true;
  angry_ = 0;
  if (!replayed()) {
    RouteEntry death = RouteEntry::of(RouteKind::Death);
    recordRoute(death);
  }
  if (currentSkill_) {
    SkillBase* skill = currentSkill_;
    // Cleared before stop(), so code reached from there no longer finds a current skill.
    currentSkill_ = nullptr;
    skill->stop();
  }
  for (const auto& buff : buffs_) buff->removeSprite();
  removeAllPets();
  getTroop().removeFromCatalogList(*this);
  getTroop().reckonPosition();
  onDie();
}

double BattleUnitBase::angerFactor() const {
  const Presence place = inBackup_ ? Presence::Back : Presence::Battle;
  // A percentage around 100: +20 from halos and +10 of its own give 130. Sums below zero are cut
  // to 0, so a penalty can stop a gain but not turn it into a loss.
  const double f = getAttributeByHalo(23, place) + 100 + attr(23);
  return f < 0 ? 0 : f;
}

void BattleUnitBase::clearAngry() {
  if (!angry_) return;
  angry_ = 0;
  if (!replayed()) {
    RouteEntry reset = RouteEntry::of(RouteKind::AngerReset);
    recordRoute(reset);
  }
}

void BattleUnitBase::restoreAngry() {
  if (angry_) angry_ = config().MAX_ANGRY;
}

void BattleUnitBase::addAngry(double amount, bool scaled) {
  // max_hp_ is the divisor below, so zero must leave here.
  if (die_ || !angry_ || max_hp_ <= 0) return;
  const double factor = scaled ? angerFactor() : 100;
  const double gain = std::floor(config().MAX_ANGRY * (amount * factor / 100) / max_hp_);
  *angry_ += gain;
  // A replayed hit gives the unscaled gain; the route makes up the difference.
  const double replayGain = std::floor(config().MAX_ANGRY * amount / max_hp_);
  // If MAX_ANGRY were 1000, losing 500 of 5000 at factor 130 gives 130, but unpack's addAngry
  // gives 100; an Anger entry of 30 closes the gap.
  if (!replayed() && gain != replayGain) {
    RouteEntry change = RouteEntry::of(RouteKind::Anger);
    change.amount = gain - replayGain;
    recordRoute(change);
  }
  addAngryToBackup(gain);
  // The backup's share drifts too: in that example it got 44 here and gets 34 in the replay, so 10
  // is recorded for it.
  if (!replayed() && gain != replayGain && pos_ > 0) {
    if (BattleUnitBase* backup = player_->backupAt(pos_); backup && !backup->isDie()) {
      const double diff = std::ceil(gain / 3) - std::ceil(replayGain / 3);
      if (diff != 0) backup->addAngryDrift(diff);
    }
  }
}

void BattleUnitBase::addAngry2(double change) {
  if (die_ || !angry_) return;
  *angry_ = std::max(0.0, *angry_ + change);
  if (!replayed() && !recordingQuiet()) {
    RouteEntry entry = RouteEntry::of(RouteKind::Anger);
    // The requested change is stored, not the clamped one, because the replay comes through here
    // and clamps again.
    entry.amount = change;
    recordRoute(entry);
  }
}

// No entry is recorded for the bonus: a replayed hit that finds its attacker comes back here
// through doDecHp.
void BattleUnitBase::addAngryByKilled(BattleUnitBase& victim) {
  if (!angry_) return;
  const double bonus = config().angryKilled;
  *angry_ += bonus;
  if (bonus > 0) {
    fight().presenter().floatWords(*this, {"lan_bt_text_add_angry200.png"});
    fight().presenter().angerOrb(victim, *this);
  }
}

void BattleUnitBase::addAngryBySkillCast() {
  if (!angry_) return;
  const double gain = 35 * angerFactor() / 100;
  *angry_ += gain;
  addAngryToBackup(gain);
}

void BattleUnitBase::addAngryToBackup(double gain) {
  if (pos_ <= 0) return;
  BattleUnitBase* backup = player_->backupAt(pos_);
  if (backup && !backup->isDie()) backup->addAngryByOnBattle(gain);
}

void BattleUnitBase::addAngryByOnBattle(double gain) {
  // A third, rounded up: a gain of 100 gives the backup 34.
  if (angry_) *angry_ += std::ceil(gain / 3);
}

// Only records. The live backup already has its anger from addAngryByOnBattle, so adding it here
// would count it twice.
void BattleUnitBase::addAngryDrift(double change) {
  RouteEntry entry = RouteEntry::of(RouteKind::Anger);
  entry.amount = change;
  recordRoute(entry);
}

}  // namespace hm
