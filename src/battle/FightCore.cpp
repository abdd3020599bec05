/*
 * Validates a record, builds both troops from it, loads unit pictures a call at a time, then runs
 * the fight through per-frame steps driven from outside. Troops tick first and may launch
 * projectiles, start timers or queue cooldowns; the separate step methods advance those lists and
 * drop what has finished. Two generators come from one seed, so cosmetic draws leave the rules
 * sequence untouched. Pausing sets a flag here and passes it on to troops, shots and booms, and
 * ending the battle lifts a pause still in force.
 */
#include "battle/FightCore.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleFlySprite.h"
#include "battle/BattlePresenter.h"
#include "battle/BattleValidator.h"
#include "battle/BoomSprite.h"
#include "battle/Player.h"
#include "battle/ScriptRegistry.h"
#include "battle/SkillBase.h"
#include "battle/Soldier.h"
#include "battle/Troop.h"
#include "tables/HeroCatalog.h"

namespace hm {

namespace {
// One shared do-nothing presenter stands in when the setup names none, so presenter_ is never null
// and calls need no check.
NullBattlePresenter& nullPresenter() {
  static NullBattlePresenter presenter;
  return presenter;
}
// The looks generator is seeded apart from the rules, so that what a scene draws never shifts
// the fight.
constexpr uint64_t kLooksSalt = 0x6c6f6f6b73ULL;
}  // namespace

FightCore::FightCore(const BattleSetup& setup)
    : config_(setup.config),
      catalog_(setup.catalog),
      scripts_(setup.scripts ? setup.scripts : &ScriptRegistry::builtIn()),
      presenter_(setup.presenter ? setup.presenter : &nullPresenter()),
      timings_(setup.timings),
      rules_(setup.seed),
      looks_(setup.seed ^ kLooksSalt) {}

FightCore::~FightCore() = default;

Result<std::unique_ptr<FightCore>> FightCore::create(const BattleRecord& record,
                                                     const BattleSetup& setup) {
  // Must come first: the validator below dereferences the catalog, and so does catalog() later.
  if (!setup.catalog) return fail("a battle needs the hero tables");
  const ScriptRegistry& scripts = setup.scripts ? *setup.scripts : ScriptRegistry::builtIn();
  if (Status status = BattleValidator(*setup.catalog, scripts).check(record); !status) {
    return Error{status.error()};
  }
  // The constructor is private, so make_unique could not call it.
  std::unique_ptr<FightCore> fight(new FightCore(setup));
  fight->build(record);
  return fight;
}

void FightCore::build(const BattleRecord& record) {
  attacks_ = std::make_unique<Troop>(Troop::ATTACK, *this);
  defences_ = std::make_unique<Troop>(Troop::DEFENCE, *this);
  center_ = config_.screenWidth / 2;
  camera_.setRoadX(-config_.initialOffset);
  for (const BattleLineRecord& line : record.attacks) attacks_->addPlayer(line, loadList_);
  if (record.waves) {
    const double gold = record.lootGold();
    const size_t n = record.defences.size();
    waveTotal_ = static_cast<int>(n);
    // Whole shares go to every wave but the last, which takes the rest so that nothing is lost to
    // rounding: 100 gold over 3 waves gives 33, 33 and 34.
    const double share = gold > 0 && n > 0 ? std::floor(gold / static_cast<double>(n)) : 0;
    for (size_t i = 0; i < n; ++i) {
      Value dialogue;
      for (const WaveDialogue& d : record.waveDialogues) {
        // Dialogue waves count from 1 while i counts from 0. The first match wins, and a wave with
        // none gets an empty Value.
        if (d.wave == static_cast<int>(i) + 1) {
          dialogue = d.list;
          break;
        }
      }
      const double waveGold =
          i + 1 == n && gold > 0 ? gold - share * static_cast<double>(n - 1) : share;
      defences_->addWaves(record.defences[i], dialogue, loadList_, waveGold);
    }
  } else {
    for (const BattleLineRecord& line : record.defences) defences_->addPlayer(line, loadList_);
  }
}

// --- Loading ------------------------------------------------------------------------------------

void FightCore::loadSprite() {
  if (loadCompleted_) return;
  // The first call only reports the total. With 3 units, call 1 reports 0 of 3, calls 2 to 4 load
  // one each, and call 5 completes.
  if (!loadStarted_) {
    loadStarted_ = true;
    loadTotal_ = static_cast<int>(loadList_.size());
    presenter_->loadingProgress(0, loadTotal_);
    return;
  }
  if (loadIndex_ >= loadList_.size()) {
    loadCompleted_ = true;
    // Drops only the list of pointers; the units stay owned elsewhere.
    loadList_.clear();
    presenter_->loadingDone();
    return;
  }
  BattleUnitBase& unit = *loadList_[loadIndex_++];
  unit.createHeroSprite();
  presenter_->unitAdded(unit);
  if (unit.getZOrder() != 0) unit.setDrawOrder(unit.getZOrder());
  presenter_->loadingProgress(static_cast<int>(loadIndex_), loadTotal_);
}

// --- One frame ----------------------------------------------------------------------------------

std::pair<bool, BattleOutcome> FightCore::checkDie() {
  // Defenders are checked first, so if both sides fall in the same frame the attackers win.
  if (defences_->checkDie()) {
    setEnd();
    return {true, BattleOutcome::Win};
  }
  if (attacks_->checkDie()) {
    setEnd();
    return {true, BattleOutcome::Lose};
  }
  // The outcome has no meaning while the first value is false.
  return {false, BattleOutcome::Lose};
}

void FightCore::tick(double dt, int frame) {
  frame_ = frame;
  defences_->tick(dt, frame);
  attacks_->tick(dt, frame);
  // Both troops are ticked even during a pause; the camera centre and gold pickup stand still. A
  // pause begun inside those ticks takes effect here in the same frame.
  if (pause_) return;
  firstHero_ = attacks_->getFirstHero();
  BattleUnitBase* d = defences_->getFirstHero();
  // If either side has no leading unit, the previous centre is kept.
  if (firstHero_ && d) center_ = (firstHero_->getPositionX() + d->getPositionX()) / 2;
  if (firstHero_) collectGold();
}

void FightCore::stepMotions() {
  // Indexed on purpose: the size is read again each round, so a unit adopted during a step cannot
  // invalidate the loop.
  for (size_t i = 0; i < units_.size(); ++i) units_[i]->stepMotion();
  timers_.step();
}

void FightCore::stepProjectiles() {
  // What was launched during this frame flies from the next one.
  for (size_t i = 0; i < shots_.size(); ++i) {
    // Indexing also tolerates a step that launches another projectile. The newcomer is reached by
    // the loop but skipped while its fresh flag is set.
    if (!shots_[i]->fresh && !shots_[i]->paused()) shots_[i]->step();
  }
  for (size_t i = 0; i < booms_.size(); ++i) {
    if (!booms_[i]->fresh && !booms_[i]->paused()) booms_[i]->step();
  }
  // Cleared only after both loops, so that a boom launched by a shot's step also waits for the
  // next frame.
  for (const auto& shot : shots_) shot->fresh = false;
  for (const auto& boom : booms_) boom->fresh = false;
  // Finished projectiles are removed after all stepping, and the presenter hears the serial before
  // the object is destroyed.
  std::erase_if(shots_, [this](const auto& shot) {
    const bool over = shot->over();
    if (over) presenter_->projectileRemoved(shot->serial());
    return over;
  });
  std::erase_if(booms_, [this](const auto& boom) {
    const bool over = boom->over();
    if (over) presenter_->projectileRemoved(boom->serial());
    return over;
  });
}

void FightCore::tickCooldowns() {
  // A skill leaves the list once coolOneFrame returns false.
  std::erase_if(cooling_, [](SkillBase* skill) { return !skill->coolOneFrame(); });
}

void FightCore::coolDown(SkillBase& skill) {
  // Listing a skill twice would cool it two steps per frame.
  if (std::find(cooling_.begin(), cooling_.end(), &skill) == cooling_.end()) {
    cooling_.push_back(&skill);
  }
}

BattleFlySprite& FightCore::launch(std::unique_ptr<BattleFlySprite> shot) {
  shots_.push_back(std::move(shot));
  return *shots_.back();
}

BoomSprite& FightCore::launch(std::unique_ptr<BoomSprite> boom) {
  booms_.push_back(std::move(boom));
  return *booms_.back();
}

// --- Lookups ------------------------------------------------------------------------------------

Troop& FightCore::getHostileTroop(int side) const {
  return side == 2 ? *attacks_ : *defences_;
}

TargetList FightCore::getHeroByIds(const std::vector<UnitRef>& refs) const {
  TargetList out;
  for (const UnitRef& ref : refs) {
    Troop& side = ref.side == 1 ? *attacks_ : *defences_;
    // Index 0 stands for the whole side. An index with no matching unit is dropped, so the result
    // can be shorter than refs.
    if (ref.index == 0) {
      out.push_back(Target::of(&side));
    } else if (BattleUnitBase* unit = side.getHeroById(ref.index)) {
      out.push_back(Target::of(unit));
    }
  }
  return out;
}

BattleUnitBase* FightCore::getMainHero() const {
  return attacks_->getMainHero();
}

std::vector<BattleUnitBase*> FightCore::getInCollisionTargets(int side,
                                                              const BattleUnitBase& unit) const {
  // The dashing unit reaches what stands at most 10 beyond it on the other side.
  std::vector<BattleUnitBase*> out;
  const Troop& other = side == 1 ? *defences_ : *attacks_;
  for (const auto& line : other.lines()) {
    for (BattleUnitBase* u : line->getHeros()) {
      // For a unit at 500, a target at 510 is included and one at 511 is not.
      if (u->canBeAttacked() && u->getPositionX() <= unit.getPositionX() + 10) out.push_back(u);
    }
  }
  return out;
}

// --- Gold and waves -----------------------------------------------------------------------------

void FightCore::addGold(double x, double y, double amount) {
  if (amount <= 0 || config_.TYPE == BattleType::Nav) return;
  const int serial = nextSerial();
  // The pickup hops forward from where the unit fell; the hop is drawn from the looks.
  const double hop = 150 + static_cast<double>(looks_.between(1, 50));
  // The stored x is the resting place after the hop, which collectGold compares, while the
  // presenter gets the starting point. A fall at 400 with a draw of 20 is shown at 500 and rests
  // at 670.
  items_.push_back(GoldPickup{serial, x + 100 + hop, y, amount});
  presenter_->goldDropped(serial, x + 100, y, amount);
}

void FightCore::collectGold() {
  // Relies on firstHero_ being set, which tick checks before calling.
  const double line = firstHero_->getPositionX() + 50;
  // Walking backwards keeps the indexes still to be visited valid after an erase.
  for (size_t i = items_.size(); i-- > 0;) {
    if (items_[i].x > line) continue;
    presenter_->goldCollected(items_[i].serial, 0);
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void FightCore::nextWave() {
  ++waveIndex_;
  presenter_->wavesChanged(waveIndex_, waveTotal_);
  attacks_->awayFromTheBattle();
}

// --- Switches, pause, end -----------------------------------------------------------------------

std::optional<bool> FightCore::switchHero(int slot, bool byPlayer, Player* line, bool angerGuard,
                                          std::optional<double> x, bool pause) {
  std::optional<bool> answer;
  if (line) {
    answer = line->switchHero(slot, byPlayer, angerGuard, x, pause);
  } else {
    answer = attacks_->switchHero(1, slot, byPlayer, pause);
  }
  // Shown only for a switch that succeeded on the attackers' first player; an empty answer counts
  // as no success.
  if (answer.value_or(false) && (!line || line == attacks_->getPlayerById(1))) {
    presenter_->switchShown(slot);
  }
  return answer;
}

bool FightCore::switchCheck(int slot) const {
  return attacks_->switchCheck(1, slot);
}

void FightCore::pause() {
  pause_ = true;
  attacks_->pause();
  defences_->pause();
  for (const auto& shot : shots_) shot->setPaused(true);
  for (const auto& boom : booms_) boom->setPaused(true);
}

void FightCore::resume() {
  pause_ = false;
  attacks_->resume();
  defences_->resume();
  for (const auto& shot : shots_) shot->setPaused(false);
  for (const auto& boom : booms_) boom->setPaused(false);
}

void FightCore::setEnd() {
  // Makes repeated calls harmless, as checkDie calls this again on each frame after a side has
  // fallen.
  if (isEnd_) return;
  isEnd_ = true;
  if (pause_) {
    resume();
    presenter_->undarken();
  }
}

int FightCore::getStar() const {
  return attacks_->getStar();
}

void FightCore::showWin(int winner) {
  for (size_t i = items_.size(); i-- > 0;) {
    // Gold still lying about is collected with a staggered second argument, drawn from the looks:
    // a draw of 5 gives 1.0.
    presenter_->goldCollected(items_[i].serial, static_cast<double>(looks_.between(1, 10)) / 5);
  }
  items_.clear();
  if (winner == 1) {
    attacks_->getStar();
    attacks_->showWin();
  } else {
    defences_->getStar();
    defences_->showWin();
  }
}

bool FightCore::isShowWinEnd() const {
  return attacks_->isShowWinEnd();
}

}  // namespace hm
