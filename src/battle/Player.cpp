/*
 * Builds one line of units from its record, places them, ticks them and swaps front units with
 * their backups. The fight core takes ownership of the units when they are made, so the lists hold
 * plain pointers and dropping one destroys nothing. Front units and backups are paired by slot,
 * numbered from 1, and a swap exchanges the same index in both lists. The units of a wave are
 * built hidden and wait until initPosition(true) brings them on.
 */
#include "battle/Player.h"

#include <algorithm>
#include <cmath>

#include "battle/BattlePresenter.h"
#include "battle/FightCore.h"
#include "battle/Soldier.h"
#include "battle/Troop.h"
#include "tables/HeroCatalog.h"

namespace hm {

namespace {
// Where the leader of a defending line without places stands, from the first screen's left
// edge.
constexpr double kDefenceLeaderX = 760;
}  // namespace

Player::Player(const BattleLineRecord& record, Troop& troop, int lineIndex,
               std::vector<BattleUnitBase*>& loadList, bool wave, const Value& waveDialogue,
               std::optional<double> gold)
    : troop_(&troop), lineIndex_(lineIndex) {
  const BattleConfig& c = troop.getFightCore().config();
  const bool arena = c.TYPE == BattleType::Arena;
  // Backups wait at the outer edge of the middle screen, or of the whole field in an arena. With a
  // field of 2000 and a screen of 960, attackers' backups get 520 and the other side's 1480; in an
  // arena they get 0 and 2000.
  const double backupX = troop.getType() == Troop::ATTACK
                             ? (arena ? 0 : c.arenaWidth / 2 - c.screenWidth / 2)
                             : (arena ? c.arenaWidth : c.arenaWidth / 2 + c.screenWidth / 2);
  const int side = troop.getType();
  for (size_t i = 0; i < record.list.size(); ++i) {
    BattleUnitRecord unitRecord = record.list[i];
    // Only the last unit of the wave carries the dialogue, which replaces the one in its copy of
    // the record.
    if (wave && waveDialogue.present() && i + 1 == record.list.size()) {
      unitRecord.enterDialogue =
          Value(ValueList{Value{{"viewName", "NavHelpView"}, {"dialogue", waveDialogue}}});
    }
    Soldier& unit = makeUnit(std::move(unitRecord), 0, static_cast<int>(i) + 1,
                             UnitOrigin{side, lineIndex, false, static_cast<int>(i)});
    // These units are in the front list but are marked as backups until the wave enters.
    if (wave) {
      unit.setInBackup(true);
      unit.setHasGold(true);
      unit.setVisible(false);
    } else {
      unit.setbattleStatus(BattleStatus::ToBattle);
    }
    list_.push_back(&unit);
    loadList.push_back(&unit);
  }
  for (size_t k = 0; k < record.backup.size(); ++k) {
    Soldier& unit = makeUnit(record.backup[k], backupX, static_cast<int>(k) + 1,
                             UnitOrigin{side, lineIndex, true, static_cast<int>(k)});
    unit.setInBackup(true);
    unit.setVisible(false);
    unit.dispatchEventOnLeaveBattle();
    backup_.push_back(&unit);
    loadList.push_back(&unit);
  }
  // Comes last because the split needs the filled front list.
  if (gold) setGold(*gold);
}

// The origin is set before init runs, so it is already in place for anything init does.
Soldier& Player::makeUnit(BattleUnitRecord record, double x, int slot, const UnitOrigin& origin) {
  FightCore& fight = troop_->getFightCore();
  const HeroRow* row = fight.catalog().hero(record.id);  // checked when the battle was made
  Soldier& unit = fight.adopt(std::make_unique<Soldier>(std::move(record), *row, *this, x, slot));
  unit.setOrigin(origin);
  unit.init();
  return unit;
}

void Player::initPosition(bool wave) {
  FightCore& fight = troop_->getFightCore();
  const BattleConfig& c = fight.config();
  if (wave) {
    // A wave enters one screen width past the centre, each unit further out by its own range:
    // centre 1000, screen 960 and range 200 give 2160.
    const double base = fight.getCenter() + c.screenWidth;
    for (BattleUnitBase* unit : list_) {
      // The unit keeps where it entered, so that a recorded fight enters it at the same place.
      auto& x = unit->data().x;
      if (!x) x = unit->getAttackRange() + base;
      unit->setPosition(*x);
      unit->updatePosition();
      unit->setInBackup(false);
      unit->setVisible(true);
      unit->setbattleStatus(BattleStatus::ToBattle);
    }
    return;
  }
  BattleUnitBase* leader = troop_->getFirstHero();
  if (!leader) return;
  const double sign = troop_->getType() == Troop::ATTACK ? -1 : 1;
  // A single front unit with a recorded x is enough to leave the leader where it is.
  const bool placed = std::any_of(list_.begin(), list_.end(),
                                  [](BattleUnitBase* unit) { return unit->data().x.has_value(); });
  if (sign > 0 && !placed) {
    // A defending line sent without places (the fights the realm decides) stands across the
    // first screen from the attackers, who walk in from its left edge, rather than on them.
    leader->setPosition(c.initialOffset + kDefenceLeaderX);
    leader->updatePosition();
  }
  // Units line up by range relative to the leader, so longer range stands further back. With a
  // leader at 760 with range 100, a unit with range 300 stands at 960 when defending and at 560
  // when attacking.
  for (BattleUnitBase* unit : list_) {
    if (unit == leader) continue;
    const double x =
        leader->getPositionX() + sign * (unit->getAttackRange() - leader->getAttackRange());
    unit->setPosition(x);
    unit->updatePosition();
  }
}

void Player::tick(double dt, int frame) {
  // The snapshot buffers are kept from frame to frame; nothing a unit does ticks its line.
  tickFront_.assign(list_.begin(), list_.end());
  tickBack_.assign(backup_.begin(), backup_.end());
  // Walking the copies keeps both loops valid when a step adds, removes or swaps units. A unit
  // added to this line during the loop is first ticked in the next frame.
  for (BattleUnitBase* unit : tickFront_) unit->tick(dt, frame);
  for (BattleUnitBase* unit : tickBack_) unit->tick(dt, frame);
}

// A living backup keeps the line alive, and a line with no units at all counts as dead.
bool Player::checkDie() const {
  const auto dead = [](const BattleUnitBase* unit) { return unit->isDie(); };
  return std::all_of(list_.begin(), list_.end(), dead) &&
         std::all_of(backup_.begin(), backup_.end(), dead);
}

BattleUnitBase* Player::getMainHero() const {
  return frontAt(1);
}

// Searches by slot rather than by index, because removeHero shifts the later units forward.
BattleUnitBase* Player::frontAt(int slot) const {
  for (BattleUnitBase* unit : list_) {
    if (unit->getPos() == slot) return unit;
  }
  return nullptr;
}

// Backups can be found by index since that list is only filled at construction and swapped in
// place. Slot 0 or a slot past the end gives null.
BattleUnitBase* Player::backupAt(int slot) const {
  return slot >= 1 && static_cast<size_t>(slot) <= backup_.size() ? backup_[slot - 1] : nullptr;
}

BattleUnitBase* Player::getHeroById(int index) const {
  for (BattleUnitBase* unit : list_) {
    if (unit->getIndex() == index) return unit;
  }
  for (BattleUnitBase* unit : backup_) {
    if (unit->getIndex() == index) return unit;
  }
  return nullptr;
}

// Counts living front units only; backups are left out.
int Player::getBattleUnitAmount(int id) const {
  return static_cast<int>(std::count_if(list_.begin(), list_.end(), [id](const auto* unit) {
    return unit->getId() == id && !unit->isDie();
  }));
}

void Player::addBall(BattleUnitBase& unit) {
  list_.push_back(&unit);
  unit.createHeroSprite();
  troop_->getFightCore().presenter().unitAdded(unit);
  unit.setDrawOrder(3);
}

void Player::removeHero(BattleUnitBase& unit) {
  const auto it = std::find(list_.begin(), list_.end(), &unit);
  if (it != list_.end()) list_.erase(it);
}

void Player::removeTarget(BattleUnitBase& unit) {
  // Works on a copy, so the loop holds even if dropping a target changes the front list.
  for (BattleUnitBase* front : std::vector<BattleUnitBase*>(list_)) front->removeTarget(unit);
}

bool Player::canSwitchHero(int slot) const {
  auto* front = static_cast<Soldier*>(frontAt(slot));
  BattleUnitBase* back = backupAt(slot);
  return slot > 0 && front && back && !back->isDie() && front->canSwitch();
}

// Where canSwitchHero asks the front unit itself, this looks for the listed statuses; either way a
// missing or dead backup refuses.
bool Player::switchCheck(int slot) const {
  BattleUnitBase* front = frontAt(slot);
  BattleUnitBase* back = backupAt(slot);
  if (slot <= 0 || !front || !back || back->isDie()) return false;
  for (UnitStatus s : {UnitStatus::Blackout, UnitStatus::Tied, UnitStatus::Chaos,
                       UnitStatus::Disappear, UnitStatus::Immortality, UnitStatus::Frozen}) {
    if (front->has(s)) return false;
  }
  return true;
}

std::optional<bool> Player::switchHero(int slot, bool /*byPlayer*/, bool angerGuard,
                                       std::optional<double> x, bool pause) {
  if (slot <= 0) return false;
  const size_t k = static_cast<size_t>(slot) - 1;
  // After a removal the index may no longer match the slot, and swapping then would pair a unit
  // with another slot's backup.
  if (k >= list_.size() || list_[k]->getPos() != slot) return false;
  auto* front = static_cast<Soldier*>(list_[k]);
  // Tested before the backup, so a front unit that may not leave gives nothing even when no backup
  // waits behind it.
  if (!front->canSwitch()) return std::nullopt;
  if (k >= backup_.size() || backup_[k]->isDie()) return false;
  auto* back = static_cast<Soldier*>(backup_[k]);
  FightCore& fight = troop_->getFightCore();
  // A unit without an anger value counts as 0 and passes this guard.
  if (angerGuard && front->getAngry().value_or(0) >= fight.config().MAX_ANGRY) return false;
  // Every refusal lies above this point, so a refused swap has not paused the fight or touched
  // either list.
  if (pause) {
    fight.pause();
    fight.presenter().darken();
  }
  back->setInBackup(false);
  back->setbattleStatus(BattleStatus::ToBattle);
  back->test_in(x);
  back->resume();
  if (!front->replayed()) {
    // The outgoing unit's route holds the swap, with the point the incoming unit goes to.
    RouteEntry entry = RouteEntry::of(RouteKind::Switch);
    entry.frame = fight.frame();
    entry.flag = true;
    // Read after test_in, which has been given the requested place.
    entry.x = back->entryX();
    fight.presenter().routeEntry(*front, entry, 0);
  }
  std::swap(list_[k], backup_[k]);
  // A dead front unit is swapped too but does not walk out. A living one drops its targets, and
  // the hostile side drops it, so that front units there do not keep aiming at a backup.
  if (!front->isDie()) {
    front->test_out();
    front->resume();
    front->setDrawOrder(2000);
    front->clearTargets();
    troop_->getHostileTroop().removeTarget(*front);
  }
  back->setDrawOrder(2000);
  front->setInBackup(true);
  front->setbattleStatus(BattleStatus::OutBattle);
  // Both catalog changes come before reckonPosition, so that it works from the new line-up.
  troop_->removeFromCatalogList(*front);
  troop_->addHeroToCatalogList(*back);
  troop_->reckonPosition();
  return true;
}

void Player::pause() {
  for (BattleUnitBase* unit : list_) {
    if (!unit->isDie()) unit->pause();
  }
  for (BattleUnitBase* unit : backup_) unit->pause();
}

void Player::resume() {
  for (BattleUnitBase* unit : list_) unit->resume();
  for (BattleUnitBase* unit : backup_) unit->resume();
}

void Player::setGold(double gold) {
  const size_t n = list_.size();
  if (n == 0) return;
  // Shares are rounded down and the last unit takes the rest: 100 between three units gives 33, 33
  // and 34. An empty line returns earlier, before the division.
  const double share = std::floor(gold / static_cast<double>(n));
  for (size_t i = 0; i < n; ++i) {
    list_[i]->setGold(i + 1 == n ? gold - share * static_cast<double>(n - 1) : share);
  }
}

}  // namespace hm
