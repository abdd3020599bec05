/*
 * Holds one side of a fight: the lines now fighting, the waves waiting behind them, the halos and
 * the formation. Units that can be attacked are sorted into three catalog rows, from which
 * reckonPosition() derives attack ranges, drawing order and the leader. When all lines are dead,
 * checkDie() retires them and brings in the next wave, and it reports defeat only when no wave is
 * left. Most other calls are passed on to the lines. At the end getStar() has to run before
 * showWin(), which uses its count.
 */
#include "battle/Troop.h"

#include <algorithm>

#include "battle/BattlePresenter.h"
#include "battle/FightCore.h"
#include "battle/HaloBase.h"
#include "battle/Player.h"
#include "battle/Soldier.h"

namespace hm {

Troop::Troop(int type, FightCore& fight) : type_(type), fight_(&fight) {}

// Defined here because deleting the owned lines needs the full Player type.
Troop::~Troop() = default;

Troop& Troop::getHostileTroop() const {
  return fight_->getHostileTroop(type_);
}

// --- Building -----------------------------------------------------------------------------------

void Troop::addPlayer(const BattleLineRecord& record, std::vector<BattleUnitBase*>& loadList) {
  auto line = std::make_unique<Player>(record, *this, static_cast<int>(list_.size()), loadList);
  Player& added = *line;
  list_.push_back(std::move(line));
  for (BattleUnitBase* unit : added.getHeros()) {
    if (unit->canBeAttacked()) addHeroToCatalogList(*unit);
  }
  if (!fight_->config().DEBUG) {
    reckonPosition();
    added.initPosition(false);
  }
}

void Troop::addWaves(const BattleLineRecord& record, const Value& dialogue,
                     std::vector<BattleUnitBase*>& loadList, double gold) {
  waves_.push_back(std::make_unique<Player>(record, *this, static_cast<int>(waves_.size()),
                                            loadList, true, dialogue, gold));
}

// A summoned unit joins the front line; the result is null when there is no line or the unit could
// not be created.
BattleUnitBase* Troop::addBattleUnit(BattleUnitRecord record, const BattleUnitRow& row, double x) {
  if (list_.empty()) return nullptr;
  Player& line = *list_.front();
  BattleUnitBase* unit = BattleUnitBase::createSummon(line, std::move(record), row, x);
  if (!unit) return nullptr;
  unit->addTo(this);
  line.addBall(*unit);
  return unit;
}

// --- Per frame ----------------------------------------------------------------------------------

void Troop::tick(double dt, int frame) {
  hasTargetInVisible_ = reckonTargetInVisible();
  // An index is used because a tick may add lines, which would invalidate iterators.
  for (size_t i = 0; i < list_.size(); ++i) list_[i]->tick(dt, frame);
  // The copy holds a reference to each halo, so one may be removed during the loop without being
  // destroyed in the middle of its tick.
  const auto halos = halos_;
  for (const auto& halo : halos) halo->tick(frame);
}

bool Troop::checkDie() {
  for (const auto& line : list_) {
    if (!line->checkDie()) return false;
  }
  // Beaten lines are moved aside and not destroyed, so pointers to their units stay valid.
  for (auto& line : list_) retired_.push_back(std::move(line));
  list_.clear();
  if (!waves_.empty()) {
    list_.push_back(std::move(waves_.front()));
    waves_.erase(waves_.begin());
    Player& wave = *list_.front();
    for (BattleUnitBase* unit : wave.getHeros()) {
      // Both flags are cleared before the units are placed and tested below: a wave fights at once
      // and does not enter like a unit from the backup.
      unit->setInBackup(false);
      unit->setMoveToBattle(false);
    }
    wave.initPosition(true);
    for (BattleUnitBase* unit : wave.getHeros()) {
      if (unit->canBeAttacked()) addHeroToCatalogList(*unit);
    }
    reckonPosition();
    fight_->nextWave();
    return false;
  }
  return true;
}

// --- Formation ----------------------------------------------------------------------------------

void Troop::addHeroToCatalogList(BattleUnitBase& unit) {
  // A unit already in a row is left there, so adding it twice is harmless.
  for (const auto& row : catalog_) {
    if (std::find(row.begin(), row.end(), &unit) != row.end()) return;
  }
  // Catalogs outside 1 to 3 go to the nearest row: 0 is treated as 1 and 7 as 3.
  const int c = std::clamp(unit.getBasicData().getCatalog(), 1, 3);
  catalog_[static_cast<size_t>(c) - 1].push_back(&unit);
}

void Troop::removeFromCatalogList(BattleUnitBase& unit) {
  for (auto& row : catalog_) {
    const auto it = std::find(row.begin(), row.end(), &unit);
    if (it != row.end()) {
      row.erase(it);
      return;
    }
  }
}

// Spreads the units of each row over a band of attack ranges, so they do not stop at the same
// spot. The leader is the first unit of the first row that is not empty, or null if all are. Call
// it again after the rows change.
void Troop::reckonPosition() {
  firstHero_ = nullptr;
  int k = 0;
  for (size_t r = 0; r < catalog_.size(); ++r) {
    auto& row = catalog_[r];
    if (row.empty()) continue;
    // Equal base ranges keep the order in which the units joined the row.
    std::stable_sort(row.begin(), row.end(), [](const BattleUnitBase* a, const BattleUnitBase* b) {
      return a->getBasicData().getAtkRange() < b->getBasicData().getAtkRange();
    });
    const double n = static_cast<double>(row.size());
    for (size_t p = 0; p < row.size(); ++p) {
      BattleUnitBase& unit = *row[p];
      const double i = static_cast<double>(p + 1);
      if (!firstHero_) firstHero_ = &unit;
      // For three units the rows give 120, 160, 200, then 270, 300, 330, then 400, 440, 480. Each
      // band depends on the size of its row, so a new unit shifts the others.
      if (r == 0) {
        unit.setAttackRange(120 + 120 * (i - 1) / n);
      } else if (r == 1) {
        unit.setAttackRange(240 + 120 * i / (n + 1));
      } else {
        unit.setAttackRange(480 - 120 * (n - i) / n);
      }
      // An order of 0 means not yet assigned, so units keep their order and offset when the
      // formation is worked out again. From offsets of 0, the first two new units get 99 and,
      // lowered by 15, 83.
      if (unit.getZOrder() == 0) {
        ++k;
        if (k % 2 == 0) unit.setOffset(0, 15);
        unit.setZOrder(100 - (k + static_cast<int>(unit.offset().y)));
        // A unit still entering is skipped; Soldier::unlockBattle() applies its order on arrival.
        if (unit.hasSprite() && !unit.isMoveToBattle()) unit.setDrawOrder(unit.getZOrder());
      }
    }
  }
}

// --- Lines and units ----------------------------------------------------------------------------

Player* Troop::getPlayerById(int /*id*/) const {
  return list_.empty() ? nullptr : list_.front().get();
}

BattleUnitBase* Troop::getHeroById(int index) const {
  for (const auto& line : list_) {
    if (BattleUnitBase* unit = line->getHeroById(index)) return unit;
  }
  return nullptr;
}

BattleUnitBase* Troop::getMainHero() const {
  for (const auto& line : list_) {
    if (BattleUnitBase* unit = line->getMainHero()) return unit;
  }
  return nullptr;
}

int Troop::getBattleUnitAmount(int id) const {
  int count = 0;
  for (const auto& line : list_) count += line->getBattleUnitAmount(id);
  return count;
}

// True only while an attackable unit has a cast running; units that merely stand or walk do not
// count.
bool Troop::hasInBattle() const {
  for (const auto& line : list_) {
    for (BattleUnitBase* unit : line->getHeros()) {
      if (unit->canBeAttacked() && unit->getCurrentSkill()) return true;
    }
  }
  return false;
}

void Troop::removeChild(BattleUnitBase& unit) {
  for (const auto& line : list_) {
    const auto& heroes = line->getHeros();
    if (std::find(heroes.begin(), heroes.end(), &unit) != heroes.end()) {
      line->removeHero(unit);
      // The search must end here, since removeHero() may change the list just searched.
      return;
    }
  }
}

void Troop::removeTarget(BattleUnitBase& unit) {
  for (const auto& line : list_) line->removeTarget(unit);
}

void Troop::awayFromTheBattle() {
  for (const auto& line : list_) {
    // Works on a copy, because a unit that leaves may change the line's own list.
    for (BattleUnitBase* unit : std::vector<BattleUnitBase*>(line->getHeros())) {
      if (unit->canBeAttacked()) unit->awayFromTheBattle();
    }
  }
}

std::optional<bool> Troop::switchHero(int line, int slot, bool byPlayer, bool pause) {
  // Lines count from 1. Testing the sign first keeps a negative number from turning into a huge
  // unsigned one.
  if (line < 1 || static_cast<size_t>(line) > list_.size()) return false;
  return list_[static_cast<size_t>(line) - 1]->switchHero(slot, byPlayer, false, std::nullopt,
                                                          pause);
}

bool Troop::switchCheck(int line, int slot) const {
  if (line < 1 || static_cast<size_t>(line) > list_.size()) return false;
  return list_[static_cast<size_t>(line) - 1]->switchCheck(slot);
}

void Troop::pause() {
  for (const auto& line : list_) line->pause();
}

void Troop::resume() {
  for (const auto& line : list_) line->resume();
}

// --- Halos --------------------------------------------------------------------------------------

void Troop::addHalo(const std::shared_ptr<HaloBase>& halo) {
  halos_.push_back(halo);
}

void Troop::removeHalo(int id) {
  // Takes out one halo per call, so a second with the same id stays and still counts in the sums.
  const auto it = std::find_if(halos_.begin(), halos_.end(),
                               [id](const auto& halo) { return halo->getId() == id; });
  if (it != halos_.end()) halos_.erase(it);
}

double Troop::getAttributeByHalo(int id, Presence place) const {
  double sum = 0;
  for (const auto& halo : halos_) sum += halo->getAttribute(id, place);
  return sum;
}

void Troop::reckonAttribute(int id, double value) {
  for (const auto& line : list_) {
    for (BattleUnitBase* unit : std::vector<BattleUnitBase*>(line->getHeros())) {
      if (unit->canBeAttacked()) unit->reckonAttribute(id, value);
    }
  }
}

void Troop::unReckonAttribute(int id, double value) {
  for (const auto& line : list_) {
    for (BattleUnitBase* unit : std::vector<BattleUnitBase*>(line->getHeros())) {
      if (unit->canBeAttacked()) unit->unReckonAttribute(id, value);
    }
  }
}

// --- End of battle ------------------------------------------------------------------------------

int Troop::getStar() {
  int all = 0;
  int dead = 0;
  for (const auto& line : list_) {
    for (const auto* group : {&line->getHeros(), &line->getBackupHeros()}) {
      for (const BattleUnitBase* unit : *group) {
        ++all;
        if (unit->isDie()) ++dead;
      }
    }
  }
  count_ = all;
  return dead == 0 ? 3 : dead <= 2 ? 2 : 1;
}

void Troop::showWin() {
  for (const auto& line : list_) {
    for (const auto* group : {&line->getHeros(), &line->getBackupHeros()}) {
      for (BattleUnitBase* unit : std::vector<BattleUnitBase*>(*group)) {
        // The cast is unchecked and relies on units with a position above 0 being Soldiers.
        if (unit->getPos() > 0) static_cast<Soldier*>(unit)->showWin(count_);
      }
    }
  }
}

bool Troop::isShowWinEnd() const {
  for (const auto& line : list_) {
    for (const auto* group : {&line->getHeros(), &line->getBackupHeros()}) {
      for (const BattleUnitBase* unit : *group) {
        // Units without a position get no victory pose from showWin(), so they are not waited for.
        if (unit->getPos() > 0 && !unit->isShowWinEnd()) return false;
      }
    }
  }
  return true;
}

}  // namespace hm
