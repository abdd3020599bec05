/*
 * Holds what the units of a battle share: skills, position, statuses, pets and the frame's tick. A
 * unit is either live or replayed. A live one counts its own timers and reports what it does
 * through recordRoute, while a replayed one takes its actions from its route and records nothing.
 * Three positions are kept apart: position_, spritePosition_ and node_, which updatePosition
 * derives from spritePosition_ plus the offset and motion_ then moves. Pets are ticked by their
 * owner, and init has to follow construction before a unit has skills.
 */
#include "battle/BattleUnitBase.h"

#include <algorithm>
#include <cmath>

#include "battle/Ball.h"
#include "battle/BattlePresenter.h"
#include "battle/BuffBase.h"
#include "battle/FightCore.h"
#include "battle/HaloBase.h"
#include "battle/Player.h"
#include "battle/ScriptRegistry.h"
#include "battle/SkillBase.h"
#include "battle/Soldier.h"
#include "battle/Troop.h"
#include "tables/HeroCatalog.h"

namespace hm {

namespace {
constexpr double kGroundBase = 185;
}

BattleUnitBase::BattleUnitBase(BattleUnitRecord record, const HeroRow& row, Player& line, double x,
                               int slot)
    : basic_(&row), data_(std::move(record)), player_(&line), pos_(slot) {
  // Points into this unit's own data_, so data_.routes must not be replaced or reset while the
  // unit lives.
  if (data_.routes) routes_ = &*data_.routes;
  skin_id_ = data_.heroSkin;
  scale_ = data_.scale;
  attacked_ = data_.attacked;
  canAttack_ = data_.canAttack;
  side_ = line.getTroop().getType();
  // An x in the record wins over the one passed in for the slot, and the height comes from the
  // ground there.
  const MotionNode ground = getCrossPoint(data_.x.value_or(x));
  position_ = ground;
  spritePosition_ = ground;
  node_ = ground;
  attack_ratio_ = config().timeScale;
  attackRange_ = row.getAtkRange();
  // Attribute 1 is the maximum of the hit points; initHp lets a unit start with another amount.
  max_hp_ = data_.attribute(1);
  hp_ = data_.initHp.value_or(max_hp_);
}

BattleUnitBase::~BattleUnitBase() = default;

void BattleUnitBase::init() {
  onCreate();
  initSkills();
}

Troop& BattleUnitBase::getTroop() const {
  return player_->getTroop();
}

FightCore& BattleUnitBase::fight() const {
  return player_->getTroop().getFightCore();
}

const BattleConfig& BattleUnitBase::config() const {
  return fight().config();
}

std::string BattleUnitBase::getSkin() const {
  return skin_id_ ? basic_->getSkin() + "_" + std::to_string(skin_id_) : basic_->getSkin();
}

// --- Skills ---------------------------------------------------------------------------------

void BattleUnitBase::initSkills() {
  if (!data_.skills) return;
  hasSkills_ = true;
  const auto& levels = *data_.skills;
  const ScriptRegistry& scripts = fight().scripts();
  auto make = [&](const SkillRow& row, int level, int startCount,
                  bool scripted) -> std::unique_ptr<SkillBase> {
    const SkillLevelRow* levelRow = row.getLevelBasicData(level);
    if (!levelRow) return nullptr;  // checked when the battle was made
    // The plain attack is made with `scripted` false and so is a basic SkillBase. The other skills
    // are too when they name no script or when none is registered for this skin.
    if (scripted && !row.getScript().empty()) {
      if (const SkillScript* script = scripts.skill(basic_->getSkin(), row.getScript())) {
        return (*script)(*this, row, *levelRow, startCount);
      }
    }
    return std::make_unique<SkillBase>(*this, row, *levelRow, startCount);
  };
  if (const SkillRow* main = basic_->getMainSkill(); main && levels[0] > 0) {
    skills_[0] = make(*main, levels[0], 0, true);
  }
  // Skills 1 to 4 draw distinct first due counts from {1, 2, 3, 4}, in slot order.
  std::vector<int> pool{1, 2, 3, 4};
  for (int i = 1; i <= 4; ++i) {
    const SkillRow* row = basic_->getSkillByIndex(i);
    if (!row || levels[static_cast<size_t>(i)] <= 0) continue;
    // Takes the k-th number left in the pool. From {1, 2, 3, 4} a draw of 2 gives 2 and leaves {1,
    // 3, 4}, where another 2 gives 3. Slots without a usable skill draw nothing, so changing the
    // order or the skipping changes what later draws give.
    const auto k =
        static_cast<size_t>(fight().rules().between(1, static_cast<int64_t>(pool.size())));
    const int start = pool[k - 1];
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(k - 1));
    skills_[static_cast<size_t>(i)] = make(*row, levels[static_cast<size_t>(i)], start, true);
  }
  if (const SkillRow* attack = basic_->getAttack(); attack && levels[5] > 0) {
    skills_[5] = make(*attack, levels[5], 0, false);
  }
}

SkillBase* BattleUnitBase::getSkillById(int id) const {
  for (const auto& skill : skills_) {
    if (skill && skill->getId() == id) return skill.get();
  }
  return nullptr;
}

void BattleUnitBase::doSkill(SkillBase& skill, const RouteEntry* route) {
  // Only a skill with frames of its own occupies the unit and replaces the running one. One
  // without frames starts beside the current cast and does not count in attackTimes_.
  if (skill.getBasicData().getTotalFrames() > 0) {
    if (currentSkill_) currentSkill_->stop();
    currentSkill_ = &skill;
    ++attackTimes_;
  }
  // Set before start, so that the skill can already use the route entry when it begins.
  skill.setRoute(route);
  skill.start();
}

void BattleUnitBase::clearCurrentSkill() {
  if (!currentSkill_) return;
  SkillBase* skill = currentSkill_;
  // Cleared before stop, so a call that comes back here from within stop finds no skill and
  // returns.
  currentSkill_ = nullptr;
  skill->stop();
  if (!die_) doIdle();
}

void BattleUnitBase::awayFromTheBattle() {
  isMoveToBattle_ = false;
  clearCurrentSkill();
}

TargetChoice BattleUnitBase::getTargets(const SkillBase* skill) {
  // Target types above 100 choose from the unit's own side. All others, and a null skill, choose
  // from the enemy.
  const bool own = skill && skill->getBasicData().getTargetType() > 100;
  Troop& side = own ? getTroop() : getTroop().getHostileTroop();
  return side.getInAttackRoundTargets(*this, skill);
}

void BattleUnitBase::removeTarget(BattleUnitBase& unit) {
  if (currentSkill_) currentSkill_->removeTarget(unit);
}

// --- Position and the picture -----------------------------------------------------------------

void BattleUnitBase::setPosition(double x, std::optional<double> y) {
  position_.x = x;
  position_.y = y ? *y : getCrossPoint(x).y;
  spritePosition_ = position_;
}

// Moves the picture alone; position_ stays where the rules last put it. A later setPosition brings
// the two together again.
void BattleUnitBase::setSpritePosition(double x, std::optional<double> y) {
  spritePosition_.x = x;
  spritePosition_.y = y ? *y : getCrossPoint(x).y;
}

void BattleUnitBase::setPositionX(double x) {
  position_.x = x;
  spritePosition_.x = x;
}

void BattleUnitBase::setPositionY(double y) {
  position_.y = y;
  spritePosition_.y = y;
}

MotionNode BattleUnitBase::getCrossPoint(double x) const {
  const auto& ground = config().ground;
  MotionNode point;
  point.x = x;
  if (ground.size() < 2 || ground.back().x <= 0) {
    point.y = kGroundBase;
    return point;
  }
  const double period = ground.back().x;
  // The ground repeats every `period`. With points (0, 0), (100, 20) and (200, 0), x = 250 gives t
  // = 50, halfway up the first stretch, so the height is 10 + 185 = 195. A negative x is held at
  // the start and does not wrap.
  const double t = x < 0 ? 0 : x - std::floor(x / period) * period;
  size_t r = 1;
  while (r < ground.size() - 1 && ground[r].x <= t) ++r;
  const GroundPoint& left = ground[r - 1];
  const GroundPoint& right = ground[r];
  const double span = right.x - left.x;
  // Two points at the same x would divide by zero, so the left one's height is taken.
  const double y = span <= 0 ? left.y : left.y + (right.y - left.y) * (t - left.x) / span;
  point.y = y + kGroundBase;
  return point;
}

void BattleUnitBase::setOffset(double x, double y) {
  offset_.x = x;
  offset_.y = y;
}

bool BattleUnitBase::isInScreen() const {
  // Tests the upper bound alone. At a roadX of -300 a unit at 1260 is just inside and one at 1261
  // is not, while one far to the left still passes.
  return fight().camera().roadX() + position_.x <= 960;
}

void BattleUnitBase::setAttackRatio(double ratio) {
  attack_ratio_ = ratio;
  fight().presenter().unitRatio(*this, ratio);
}

void BattleUnitBase::updatePosition() {
  node_.x = spritePosition_.x + offset_.x;
  // During an action that drives the run, the height belongs to the motion, and writing it here
  // would undo that movement every frame.
  if (run_by_action == RunByAction::None) node_.y = spritePosition_.y + offset_.y;
}

void BattleUnitBase::setVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  fight().presenter().unitVisible(*this, visible);
}

void BattleUnitBase::setDrawOrder(int order) {
  drawOrder_ = order;
  fight().presenter().unitZOrder(*this, order);
}

void BattleUnitBase::stepMotion() {
  motion_.step(node_);
  if (beatBackFollow_) {
    // The offset is taken off because updatePosition adds it again: a node at 510 with offset 10
    // gives position 500, which leads back to 510.
    position_.x = node_.x - offset_.x;
    position_.y = node_.y - offset_.y;
    spritePosition_ = position_;
  }
}

void BattleUnitBase::removeSprite() {
  if (!hasSprite_) return;
  hasSprite_ = false;
  fight().presenter().unitRemoved(*this);
}

// --- Status and targeting ----------------------------------------------------------------------

void BattleUnitBase::setStatus(int s) {
  if (s < 0 || s > 8) return;
  // Recorded before the Immortality check below, so the route also holds statuses that the unit
  // then shrugs off.
  if (!replayed() && !recordingQuiet()) {
    RouteEntry entry = RouteEntry::of(RouteKind::Status);
    entry.status = s;
    entry.flag = true;
    recordRoute(entry);
  }
  if (s == 0) {
    status_.fill(0);
    return;
  }
  const auto status = static_cast<UnitStatus>(s);
  switch (status) {
    case UnitStatus::Blackout:
    case UnitStatus::Silent:
    case UnitStatus::Frozen:
    case UnitStatus::Chaos:
      // Returns before the counter is raised, so a blocked status neither counts nor interrupts
      // the cast.
      if (has(UnitStatus::Immortality)) return;
      clearCurrentSkill();
      if (status == UnitStatus::Blackout) setBlackout(true);
      break;
    case UnitStatus::Disappear:
      getTroop().removeFromCatalogList(*this);
      getTroop().reckonPosition();
      break;
    default:
      break;
  }
  // Statuses are numbered from 1 and counted, not switched. Set twice and cleared once leaves 1,
  // so the status holds until the last clear.
  ++status_[static_cast<size_t>(s) - 1];
}

void BattleUnitBase::clearStatus(int s) {
  if (s < 1 || s > 8) return;
  if (!replayed() && !recordingQuiet()) {
    RouteEntry entry = RouteEntry::of(RouteKind::Status);
    entry.status = s;
    entry.flag = false;
    recordRoute(entry);
  }
  int& counter = status_[static_cast<size_t>(s) - 1];
  // Held at 0, so clearing a status that never took hold does not cancel one set later.
  counter = std::max(0, counter - 1);
  if (counter == 0 && static_cast<UnitStatus>(s) == UnitStatus::Disappear) {
    getTroop().addHeroToCatalogList(*this);
    getTroop().reckonPosition();
  }
}

bool BattleUnitBase::canBeAttacked() const {
  return attacked_ && !die_ && !transform_ && !isMoveToBattle_ && !has(UnitStatus::Disappear);
}

bool BattleUnitBase::canAddBuff() const {
  return canBeAttacked() && !has(UnitStatus::Immortality);
}

// Changes the pose alone; the counter that has() reads is kept by setStatus and clearStatus.
void BattleUnitBase::setBlackout(bool on) {
  if (die_) return;
  PoseArgs args;
  args.on = on;
  fight().presenter().unitPose(*this, UnitPose::Blackout, args);
}

// --- Summoned units, the line and the frame ---------------------------------------------------

BattleUnitBase* BattleUnitBase::createSummon(Player& line, BattleUnitRecord record,
                                             const BattleUnitRow& row, double x) {
  FightCore& fight = line.getTroop().getFightCore();
  const HeroRow* summonRow = fight.catalog().hero(row.getUnitId());
  if (!summonRow) return nullptr;  // checked when the battle was made
  std::unique_ptr<BattleUnitBase> made;
  if (row.getClassName() == "Ball") {
    made = std::make_unique<Ball>(std::move(record), *summonRow, line, x, 0);
  } else {
    made = std::make_unique<Soldier>(std::move(record), *summonRow, line, x, 0);
  }
  // The fight takes ownership here, and from then on lines and owners hold plain pointers. init
  // comes after, on the adopted unit.
  BattleUnitBase& unit = fight.adopt(std::move(made));
  unit.init();
  unit.setbattleStatus(BattleStatus::InBattle);
  return &unit;
}

BattleUnitBase* BattleUnitBase::addBattleUnit(BattleUnitRecord record, const BattleUnitRow& row,
                                              double x) {
  BattleUnitBase* unit = createSummon(*player_, std::move(record), row, x);
  if (!unit) return nullptr;
  // The unit is tied to its owner before its picture is made and shown. A null from createSummon
  // leaves pets_ unchanged.
  unit->addTo(this);
  pets_.push_back(unit);
  unit->createHeroSprite();
  fight().presenter().unitAdded(*unit);
  unit->setDrawOrder(3);
  return unit;
}

void BattleUnitBase::removeFromSuper() {
  if (superUnit_) superUnit_->removeChild(*this);
  if (superTroop_) superTroop_->removeChild(*this);
}

void BattleUnitBase::removeChild(BattleUnitBase& pet) {
  const auto it = std::find(pets_.begin(), pets_.end(), &pet);
  if (it != pets_.end()) pets_.erase(it);
}

void BattleUnitBase::removeAllPets() {
  // The list is taken out first, so nothing that happens to a pet can disturb the loop. These pets
  // are marked as left directly, which skips the Removal entry and makes a later leaveBattle on
  // them do nothing.
  std::vector<BattleUnitBase*> pets = std::move(pets_);
  pets_.clear();
  for (BattleUnitBase* pet : pets) {
    pet->left_ = true;
    pet->removeSprite();
  }
}

void BattleUnitBase::dismiss() {
  die_ = true;
  leaveBattle();
}

void BattleUnitBase::leaveBattle() {
  // Makes a second call harmless: the unit is recorded as removed and taken from its line once.
  if (left_) return;
  if (!replayed()) {
    RouteEntry removal = RouteEntry::of(RouteKind::Removal);
    recordRoute(removal);
  }
  left_ = true;
  player_->removeHero(*this);
  setVisible(false);
  removeSprite();
  removeFromSuper();
}

void BattleUnitBase::dispatchEventOnEnterBattle() {
  if (replayed() || battleStatus_ != BattleStatus::ToBattle) return;
  for (const auto& skill : skills_) {
    if (!skill) continue;
    const std::optional<bool> started = skill->eventOnEnterBattle();
    // An empty result counts as not started. A skill that did start and has frames becomes the
    // current one, so the entry cast plays on through the ticks.
    if (started.value_or(false) && skill->getBasicData().getTotalFrames() > 0) {
      currentSkill_ = skill.get();
    }
  }
}

void BattleUnitBase::dispatchEventOnLeaveBattle() {
  if (replayed()) return;
  for (const auto& skill : skills_) {
    if (skill) skill->eventOnLeaveBattle();
  }
}

// Live units pass a chain of checks, and the order matters: pause stops everything, a dead unit
// may still finish its cast, and the lifetime runs on even during recovery. Each early return also
// keeps the pets from being ticked that frame.
void BattleUnitBase::tick(double dt, int frame) {
  if (left_) return;
  if (!replayed()) {
    if (pause_) return;
    if (die_) {
      if (currentSkill_) {
        currentSkill_->tick();
        // Tested again because the skill's own tick can clear currentSkill_.
        if (currentSkill_ && currentSkill_->isCompleted()) {
          currentSkill_ = nullptr;
          setVisible(false);
          // Slot 0 is what createSummon gives, so a summon is removed for good here, while a unit
          // in another slot is only hidden.
          if (pos_ == 0) {
            left_ = true;
            removeSprite();
            removeFromSuper();
          }
        }
      }
      return;
    }
    // A duration of 0 means no limit. With 3, the unit leaves on its third counted tick and does
    // not act in it.
    if (data_.duration > 0 && ++duration_ >= data_.duration) {
      leaveBattle();
      return;
    }
    if (recovery_ > 0) {
      --recovery_;
      return;
    }
  } else {
    if (die_ && !currentSkill_) return;
    // A true result means the route has used up this frame, so onTick is skipped.
    if (unpack(frame)) return;
  }
  onTick(dt, frame);
  if (!fight().isPause() && !pets_.empty()) {
    // Walks a copy, because a pet that leaves during its tick erases itself from pets_ through
    // removeChild.
    const std::vector<BattleUnitBase*> pets = pets_;
    for (BattleUnitBase* pet : pets) pet->tick(dt, frame);
  }
}

void BattleUnitBase::pause() {
  // The guard keeps repeated calls from recording a second Pause entry; resume mirrors it.
  if (pause_) return;
  pause_ = true;
  motion_.setPaused(true);
  fight().presenter().unitPaused(*this, true);
  if (!replayed()) {
    RouteEntry entry = RouteEntry::of(RouteKind::Pause);
    recordRoute(entry);
  }
}

void BattleUnitBase::resume() {
  if (!pause_) return;
  pause_ = false;
  motion_.setPaused(false);
  fight().presenter().unitPaused(*this, false);
  if (!replayed()) {
    RouteEntry entry = RouteEntry::of(RouteKind::Resume);
    recordRoute(entry);
  }
}

void BattleUnitBase::doIdle() {
  fight().presenter().unitPose(*this, UnitPose::Idle, {});
}

void BattleUnitBase::beat_back(double distance, const Value& passThrough,
                               std::optional<double> targetX, int kind) {
  onBeatBack(distance, passThrough, targetX, kind);
}

void BattleUnitBase::recordRoute(const RouteEntry& entry, int serial) {
  if (replayed()) return;
  RouteEntry stamped = entry;
  // The frame is stamped on a copy here, so callers leave it unset.
  stamped.frame = fight().frame();
  fight().presenter().routeEntry(*this, stamped, serial);
}

bool BattleUnitBase::recordingQuiet() const {
  return fight().recordingQuiet();
}

}  // namespace hm
