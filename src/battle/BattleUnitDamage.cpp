// The damage step of BattleUnitBase: the hurt entry point, the formula with its rolls, the
// percent bonus, avoid-injury, shields and the words that float over the unit.
#include "battle/BattleMath.h"
#include "battle/BattlePresenter.h"
#include "battle/BuffBase.h"
#include "battle/FightCore.h"
#include "battle/HurtObject.h"
#include "battle/SkillBase.h"
#include "battle/Troop.h"

namespace hm {

namespace {

// A hit that took no hit points still shows its words in a replay.
void recordWords(BattleUnitBase& unit, const HitWords& words, bool live) {
  // Only hits without a loss are recorded here; for the others the words travel with doDecHp.
  if (!live) return;
  RouteEntry entry = RouteEntry::of(RouteKind::Hit);
  entry.miss = words.miss;
  entry.block = words.block;
  entry.reduce = words.reduce;
  entry.immune = words.immune;
  entry.frame = unit.fight().frame();
  unit.fight().presenter().routeEntry(unit, entry, 0);
}

// A hit that took nothing: the miss over the unit, and in the record. Always false, as the
// hurt entry points answer for a hit that did not land.
bool missed(BattleUnitBase& unit, bool live) {
  unit.doShowMiss();
  recordWords(unit, HitWords{.miss = true}, live);
  return false;
}

}  // namespace

// Order matters here: the formula, the skill's and slots' reactions, the shields, then anger and
// the loss, and last the knock-back. True means that hit points were taken.
bool BattleUnitBase::doHurt(const HurtObject& hurt, int type, BattleUnitBase* attacker) {
  // A fallen unit takes nothing more: an explosion or a passing shot aimed while it stood
  // lands on no one (and a replay, which passes over a fallen unit's route, agrees).
  if (die_) return false;
  const bool live = !replayed() && !recordingQuiet();
  HitWords words;
  // An immortal unit shows a miss, while one still moving into battle ignores the hit without a
  // word or a record.
  if (has(UnitStatus::Immortality)) return missed(*this, live);
  if (isMoveToBattle_) return false;
  const HurtResult r = reckonHurt(hurt, attacker);
  if (r.miss) return missed(*this, live);
  if (r.block) {
    doShowBlock();
    words.block = true;
  }
  if (r.immune) {
    doShowImmune();
    words.immune = true;
    recordWords(*this, words, live);
    return false;
  }
  if (r.damage <= 0) return false;
  double damage = r.damage;
  words.crit = r.crit;
  words.first = hurt.hurtIndex && *hurt.hurtIndex == 1;
  // The skill and the slots are told the damage before shields, so an absorbed hit still reaches
  // them.
  if (hurt.skill) hurt.skill->hurtChangeToHp(damage);
  dispatchEventOnHurt(damage, type, attacker);
  damage = afterShields(damage, words);
  if (damage <= 0) {
    recordWords(*this, words, live);
    return false;
  }
  // Anger is gained from what the shields let through, not from the full hit.
  addAngry(damage, true);
  doDecHp(damage, attacker, r.crit, hurt.skill, words);
  // Knock-back is for live units that survived the hit. An index of -1 turns it off; a missing
  // index does not.
  if (!replayed() && !die_ && hurt.skill && hurt.hurtIndex.value_or(0) != -1) {
    const PerAttack& beat = hurt.skill->getLevelData().getBeatBack();
    std::optional<double> distance;
    // A single number pushes on every hit; a list is read by hit index, so without an index there
    // is no push.
    if (!beat.list) {
      distance = beat.number();
    } else if (hurt.hurtIndex) {
      distance = beat.entry(*hurt.hurtIndex);
    }
    const auto& motion = hurt.skill->getBasicData().getMotion();
    const int kind = motion ? motion->bb : 0;
    if (distance && *distance > 0) beat_back(*distance, Value(), std::nullopt, kind);
  }
  return true;
}

double BattleUnitBase::afterShields(double damage, HitWords& words) {
  const double before = damage;
  for (size_t i = buffs_.size(); i-- > 0 && damage > 0;) {
    // Each buff is offered only what the later ones left: if the last takes 60 of 100, the one
    // before it sees 40. The bound is checked again in case a buff shortens the list.
    if (i < buffs_.size()) damage -= buffs_[i]->negativeHurt(damage);
  }
  if (damage < before) {
    doShowReduce();
    words.reduce = true;
  }
  return damage;
}

// Skips the formula, so a plain loss cannot be dodged, blocked or critical, and it neither calls
// the slots' hurt events nor knocks back.
bool BattleUnitBase::doHurt(double amount, int /*type*/, BattleUnitBase* attacker,
                            const SkillBase* skill) {
  if (die_) return false;
  const bool live = !replayed() && !recordingQuiet();
  HitWords words;
  if (has(UnitStatus::Immortality)) return missed(*this, live);
  if (isMoveToBattle_) return false;
  const double damage = afterShields(amount, words);
  if (damage <= 0) {
    recordWords(*this, words, live);
    return false;
  }
  addAngry(damage, true);
  doDecHp(damage, attacker, false, skill, words);
  return true;
}

// Works out the hit without changing hit points. Dodge, block and crit draw from the battle's
// random source in that order, so moving a roll changes what the later ones get.
BattleUnitBase::HurtResult BattleUnitBase::reckonHurt(const HurtObject& h,
                                                      BattleUnitBase* attacker) {
  HurtResult result;
  // A unit without attributes takes the raw hurt, with no rolls and no rounding.
  if (!data_.hasAttributes) {
    result.damage = h.hurt;
    return result;
  }
  Random& random = fight().rules();
  auto A = [&](size_t id) { return attr(id); };
  // Without a caster the attacking side counts as 0 in every attribute.
  auto T = [&](size_t id) { return h.caster ? h.caster->attr(id) : 0.0; };
  const double dodge = A(16) - T(15);
  // The defender's 30 against the caster's 10 leaves 20, so rolls below 20 miss. From 100 up it is
  // certain and draws nothing; at 0 or below the roll is still drawn.
  if (dodge >= 100 || static_cast<double>(random.between(1, 100)) < dodge) {
    result.miss = true;
    return result;
  }
  const double P = getAttributeByHalo(25, Presence::Battle);
  double E = 0;
  if (h.bonus) {
    // The bonus is measured either on the attacker or on the unit being hit; a missing attacker
    // adds 0.
    if (h.bonus->who == 1) {
      E = attacker ? attacker->deepenHurt(h.bonus) : 0;
    } else {
      E = deepenHurt(h.bonus);
    }
  }
  const double D = h.damage;
  if (D <= 0) {  // no attack at all: nothing to measure against the defence
    result.immune = true;
    return result;
  }
  const bool magic = h.type == 2;
  const double cut = magic ? 100 - A(14) - A(13) : 100 - A(14) - A(12);
  const double keep = magic ? 100 + A(26) + P : 100 + A(25) + P;
  const double defence = magic ? A(4) : A(3);
  // (H + E)/100 × cut × D × D / (D + keep × defence / 100) / 100, divided last.
  const double divisor = 100 * (100 * D + keep * defence);
  // With hurt 100, no bonus, cut 100, attack 200, keep 100 and defence 100, this is 400,000,000 /
  // 3,000,000, about 133.3.
  double damage = divisor > 0 ? (h.hurt + E) * cut * D * D / divisor : 0;
  // These are flat points taken after the percentages, and they can bring a weak hit to zero,
  // which then counts as immune.
  damage -= A(11) + (magic ? A(10) : A(9));
  if (divisor <= 0 || damage <= 0) {
    result.immune = true;
    return result;
  }
  if (h.type == 1 || h.type == 2) {
    const double R = getReduceHurtRatio(h.type);
    if (R > 0) damage = damage * (100 - R) / 100;
  }
  const double block = A(17) - T(18);
  // Block and crit are rolled separately and can both land: 100 is halved to 50, then a plain crit
  // makes it 75.
  if (block >= 100 || static_cast<double>(random.between(1, 100)) < block) {
    damage /= 2;
    result.block = true;
  }
  const double crit = T(19) - A(20);
  if (crit >= 100 || static_cast<double>(random.between(1, 100)) < crit) {
    // A crit is worth 150 percent plus the caster's attribute 21, so 20 there gives 1.7 times.
    damage = damage * (150 + T(21)) / 100;
    result.crit = true;
  }
  // Rounding up comes once, at the end, so the earlier steps keep their fractions.
  result.damage = ceilExact(damage);
  return result;
}

double BattleUnitBase::deepenHurt(const std::optional<HurtBonus>& bonus) const {
  if (!bonus) return 0;
  double m = 0;
  switch (bonus->measure) {
    case 1:
      // Counts whole steps of hit points: 450 of 1000 at scale 10 gives 4. The anger case below
      // works the same way against MAX_ANGRY.
      m = max_hp_ > 0 ? floorExact(hp_ * bonus->scale / max_hp_) : 0;
      break;
    case 31:
      m = angry_ && config().MAX_ANGRY > 0 ? floorExact(*angry_ * bonus->scale / config().MAX_ANGRY)
                                           : 0;
      break;
    case 100:
      // In this case scale holds a buff id, and the measure is its number of stacks.
      m = getBuffAmount(static_cast<int>(bonus->scale));
      break;
    default:
      m = 0;
  }
  if (bonus->mode == 2) m = bonus->scale != 0 ? 100 / bonus->scale - m : 0;
  return m * bonus->factor;
}

// Percentages from the filled slots add up rather than compound: 20 and 15 cut the damage by 35.
double BattleUnitBase::getReduceHurtRatio(int type) {
  double sum = 0;
  for (const auto& skill : skills_) {
    if (skill) sum += skill->getReduceHurtRatio(type);
  }
  return sum;
}

void BattleUnitBase::dispatchEventOnHurt(double damage, int type, BattleUnitBase* attacker) {
  for (const auto& skill : skills_) {
    if (skill) skill->eventOnHurt(type, damage, attacker);
  }
}

void BattleUnitBase::doShowMiss() {
  fight().presenter().floatWords(*this, {"lan_bt_text_miss.png"});
}
void BattleUnitBase::doShowBlock() {
  fight().presenter().floatWords(*this, {"lan_bt_text_block.png"});
}
void BattleUnitBase::doShowReduce() {
  fight().presenter().floatWords(*this, {"lan_bt_text_reduce.png"});
}
void BattleUnitBase::doShowImmune() {
  fight().presenter().floatWords(*this, {"lan_bt_text_immune.png"});
}

}  // namespace hm
