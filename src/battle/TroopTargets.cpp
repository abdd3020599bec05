// The target rules of Troop: which of the side's units a skill aimed at it picks, and whether
// an enemy is within a walker's reach or in view ahead.
#include <algorithm>

#include "battle/FightCore.h"
#include "battle/Player.h"
#include "battle/SkillBase.h"
#include "battle/Troop.h"

namespace hm {

namespace {

// Right edge of the view for onScreen. getFarthestHero and reckonTargetInVisible take the
// configured screen width instead.
constexpr double kDesignWidth = 960;

// Both ends count as inside. With start equal to end, only a unit standing exactly there matches,
// which is what a range with an unlisted direction comes down to.
bool contains(double start, double end, const BattleUnitBase& unit) {
  return start <= unit.getPositionX() && unit.getPositionX() <= end;
}

// A search that found nobody hands in null and gets an empty list, so callers need no check of
// their own.
TargetList one(BattleUnitBase* unit) {
  return unit ? TargetList{Target::of(unit)} : TargetList{};
}

}  // namespace

// The searches below share this filter and this order. Most of them compare strictly, so on a tie
// the unit visited first wins. The callback must not add or remove lines or units, since both
// loops run over the live lists.
template <class F>
void Troop::forEachCandidate(F&& fn) const {
  for (const auto& line : list_) {
    for (BattleUnitBase* unit : line->getHeros()) {
      if (unit->canBeAttacked()) fn(unit);
    }
  }
}

// The attacking side's front is its largest x, the defending side's its smallest: units at 200 and
// 350 give 350 for ATTACK and 200 for DEFENCE. Null when no unit can be attacked.
BattleUnitBase* Troop::frontMost() const {
  BattleUnitBase* best = nullptr;
  forEachCandidate([&](BattleUnitBase* u) {
    if (!best || (type_ == ATTACK ? u->getPositionX() > best->getPositionX()
                                  : u->getPositionX() < best->getPositionX())) {
      best = u;
    }
  });
  return best;
}

// roadX turns a field position into a screen one. With roadX at -300, a unit at 1260 is still
// listed and one at 1261 is not.
std::vector<BattleUnitBase*> Troop::onScreen() const {
  std::vector<BattleUnitBase*> out;
  const double road = fight_->camera().roadX();
  forEachCandidate([&](BattleUnitBase* u) {
    if (u->getPositionX() + road <= kDesignWidth) out.push_back(u);
  });
  return out;
}

// Runs on the side being searched, so the caster may belong to either side. Without a skill it
// acts as type 1, the plain attack on the front unit. A nullopt aim means the rule names no point
// of its own; unlisted types choose nobody.
TargetChoice Troop::getInAttackRoundTargets(BattleUnitBase& caster, const SkillBase* skill) {
  const int type = skill ? skill->getBasicData().getTargetType() : 1;
  const SkillRangeSpec range = skill ? skill->getBasicData().getSkillRange() : SkillRangeSpec{};
  switch (type) {
    case 1:
    case 6:
      return {getTarget(caster), std::nullopt};
    case 2:
    case 4:
    case 5:
    case 105:
      return {getMinHpHero(), std::nullopt};
    case 3:
    case 107:
      return {getMaxHpHero(), std::nullopt};
    case 7:
      return {getFarthestHero(), std::nullopt};
    case 8:
      return getRangeAttackTarget(getTarget(caster), caster, range);
    case 9:
      return getLineAttackTarget(caster, range);
    case 10:
      // The target is the troop as a whole, not one of its units.
      return {TargetList{Target::of(this)}, 0.0};
    case 11:
    case 102:
      return getAllHero();
    case 13:
      return {};
    case 14:
      return getRandomAttackTarget();
    case 15:
      return getRangeAttackTarget(getFarthestHero(), caster, range);
    case 101:
      return {TargetList{Target::of(&caster)}, std::nullopt};
    case 104:
      return {getTargetSurroundings(caster, range.width), std::nullopt};
    case 106:
      return {getRandomFriendTarget(), std::nullopt};
    case 108:
      return {get1stHero(), std::nullopt};
    default:
      return {};
  }
}

// Only the front unit is measured. A caster at 500 with a reach of 120 gets a front unit at 620;
// if that unit stands at 621 the result is empty, and no other unit is tried.
TargetList Troop::getTarget(BattleUnitBase& caster) const {
  BattleUnitBase* front = frontMost();
  if (!front) return {};
  const double x = caster.getPositionX();
  const double reach = caster.getAttackRange();
  return contains(x - reach, x + reach, *front) ? one(front) : TargetList{};
}

// Compares hp points, not the share of max hp: 300 of 3000 loses to 200 of 200.
TargetList Troop::getMinHpHero() const {
  BattleUnitBase* best = nullptr;
  forEachCandidate([&](BattleUnitBase* u) {
    if (!best || u->getHp() < best->getHp()) best = u;
  });
  return one(best);
}

TargetList Troop::getMaxHpHero() const {
  BattleUnitBase* best = nullptr;
  forEachCandidate([&](BattleUnitBase* u) {
    if (!best || u->getHp() > best->getHp()) best = u;
  });
  return one(best);
}

TargetList Troop::getFarthestHero() const {
  // The field position of the screen's right edge: a width of 960 with roadX at -300 gives 1260.
  const double edge = fight_->config().screenWidth - fight_->camera().roadX();
  BattleUnitBase* choice = nullptr;
  forEachCandidate([&](BattleUnitBase* u) {
    // The first candidate is taken without the edge test, so a side with a candidate always yields
    // a target. Later ones must be both farther back and left of the edge.
    if (!choice) {
      choice = u;
      return;
    }
    const bool farther = type_ == ATTACK ? u->getPositionX() < choice->getPositionX()
                                         : u->getPositionX() > choice->getPositionX();
    if (farther && u->getPositionX() < edge) choice = u;
  });
  return one(choice);
}

TargetList Troop::get1stHero() const {
  return one(frontMost());
}

TargetChoice Troop::getRangeAttackTarget(const TargetList& reference, BattleUnitBase& caster,
                                         const SkillRangeSpec& range) const {
  const bool attackSide = type_ == ATTACK;
  double r = 0;
  // With no unit to refer to, the point lies at the caster's full reach plus the offset, towards
  // the searched side.
  if (reference.empty() || !reference.front().unit) {
    r = attackSide ? caster.getPositionX() - caster.getAttackRange() - range.offset
                   : caster.getPositionX() + caster.getAttackRange() + range.offset;
  } else {
    const double ux = reference.front().unit->getPositionX();
    r = attackSide ? ux - range.offset : ux + range.offset;
  }
  double start = r;
  double end = r;
  const double w = range.width;
  // Direction 0 reaches from r towards the side's front, 1 towards its rear, 2 both ways. For a
  // defending target at 600 with offset 50 and width 200, r is 650 and the ranges are 450 to 650,
  // 650 to 850 and 450 to 850.
  if (range.direction == 0) {
    attackSide ? end = r + w : start = r - w;
  } else if (range.direction == 1) {
    attackSide ? start = r - w : end = r + w;
  } else if (range.direction == 2) {
    start = r - w;
    end = r + w;
  }
  TargetChoice out;
  forEachCandidate([&](BattleUnitBase* u) {
    if (contains(start, end, *u)) out.targets.push_back(Target::of(u));
  });
  // Set even when nobody is in range, so an area skill still has a place to land.
  out.aimX = r;
  return out;
}

// Same directions as getRangeAttackTarget, but measured from the caster's own position;
// range.offset is not used.
TargetChoice Troop::getLineAttackTarget(BattleUnitBase& caster, const SkillRangeSpec& range) const {
  const bool attackSide = type_ == ATTACK;
  const double x = caster.getPositionX();
  const double w = range.width;
  double start = x;
  double end = x;
  if (range.direction == 0) {
    attackSide ? end = x + w : start = x - w;
  } else if (range.direction == 1) {
    attackSide ? start = x - w : end = x + w;
  } else if (range.direction == 2) {
    start = x - w;
    end = x + w;
  }
  TargetChoice out;
  forEachCandidate([&](BattleUnitBase* u) {
    if (contains(start, end, *u)) out.targets.push_back(Target::of(u));
  });
  // The aim is the range's end on the searched side: a caster at 300 with width 400 and direction
  // 1 against the defenders covers 300 to 700 and aims at 700.
  out.aimX = attackSide ? start : end;
  return out;
}

TargetChoice Troop::getAllHero() const {
  TargetChoice out;
  double low = 0;
  double high = 0;
  forEachCandidate([&](BattleUnitBase* u) {
    const double x = u->getPositionX();
    // The first unit sets both bounds; starting from the zeros would drag the low bound to 0.
    if (out.targets.empty()) {
      low = high = x;
    } else {
      low = std::min(low, x);
      high = std::max(high, x);
    }
    out.targets.push_back(Target::of(u));
  });
  // The middle between the outermost units, not the average: 500, 560 and 800 give 650.
  out.aimX =
      out.targets.empty() ? fight_->getCenter() + (type_ == ATTACK ? 200 : -200) : (low + high) / 2;
  return out;
}

TargetList Troop::getTargetSurroundings(BattleUnitBase& caster, double width) const {
  TargetList out;
  const double x = caster.getPositionX();
  forEachCandidate([&](BattleUnitBase* u) {
    if (contains(x - width, x + width, *u)) out.push_back(Target::of(u));
  });
  return out;
}

TargetChoice Troop::getRandomAttackTarget() {
  const auto visible = onScreen();
  // Returns before the draw, whose upper bound would be -1 for an empty list.
  if (visible.empty()) return {TargetList{}, 0.0};
  const auto k =
      static_cast<size_t>(fight_->rules().between(0, static_cast<int64_t>(visible.size()) - 1));
  return {one(visible[k]), visible[k]->getPositionX()};
}

// Same draw as getRandomAttackTarget, but without an aim point.
TargetList Troop::getRandomFriendTarget() {
  const auto visible = onScreen();
  if (visible.empty()) return {};
  const auto k =
      static_cast<size_t>(fight_->rules().between(0, static_cast<int64_t>(visible.size()) - 1));
  return one(visible[k]);
}

// Tests every front unit, not just the foremost, and with its own conditions in place of
// canBeAttacked. It can therefore be true while getTarget finds nobody.
bool Troop::hasTargetInAttackRound(const BattleUnitBase& caster) const {
  const double x = caster.getPositionX();
  const double reach = caster.getAttackRange();
  for (const auto& line : list_) {
    for (const BattleUnitBase* unit : line->getHeros()) {
      if (unit->attackable() && !unit->isDie() && !unit->isInBackup() &&
          contains(x - reach, x + reach, *unit)) {
        return true;
      }
    }
  }
  return false;
}

// Looks at the right half of the screen, both ends excluded: with the centre at 1000 and a width
// of 960, x must lie between 1000 and 1480. It does not update the flag that hasTargetInVisible
// returns.
bool Troop::reckonTargetInVisible() const {
  const double centre = fight_->getCenter();
  const double half = fight_->config().screenWidth / 2;
  bool seen = false;
  forEachCandidate([&](BattleUnitBase* u) {
    const double x = u->getPositionX();
    if (centre < x && x < centre + half) seen = true;
  });
  return seen;
}

}  // namespace hm
