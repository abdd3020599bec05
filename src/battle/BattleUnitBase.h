#pragma once
// One unit on the battle road: a hero, an NPC soldier, a summoned copy or a ball. It owns the
// unit's numbers for one battle (hit points, anger, status counters, the attribute list, six
// skill slots, buffs, halos and pets) and its place on the ground line, and steps the unit
// each frame either live, where its subclass decides, or along the route a server recorded.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Lifetime.h"
#include "battle/BattleRecord.h"
#include "battle/Motion.h"
#include "battle/Target.h"
#include "tables/HeroRow.h"

namespace hm {

class BuffBase;
class FightCore;
class HaloBase;
class Player;
class SkillBase;
class Troop;
struct HurtObject;
struct BattleConfig;

// Where an entry or buff effect applies: in front, in the backup, or both.
enum class Presence { Battle = 1, Back = 2, All = 3 };

// The status counters, by their numbers in records and buff effects.
enum class UnitStatus {
  Blackout = 1,
  Silent = 2,
  Tied = 3,
  Chaos = 4,
  Immortality = 5,
  Disappear = 6,
  Frozen = 7,
  UnBlock = 8,
};

enum class BattleStatus { InBackup = 0, ToBattle = 1, InBattle = 2, OutBattle = 3 };

// The scripted move that drives the picture; while set, the logical position follows it.
enum class RunByAction { None, Jump, Drop, Run, Rush, Flash, BeatBack, Blow };

// The words a hit shows, carried from the damage step to the loss and the route.
struct HitWords {
  bool miss = false;
  bool block = false;
  bool crit = false;
  bool reduce = false;
  bool immune = false;
  bool first = false;
};

// Where a unit's record sits in the battle record, so a recorder can write its route back.
struct UnitOrigin {
  int side = 0;
  int line = 0;  // 0-based line or wave
  bool backup = false;
  int position = 0;  // 0-based within list or backup
};

class BattleUnitBase {
 public:
  BattleUnitBase(BattleUnitRecord record, const HeroRow& row, Player& line, double x, int slot);
  virtual ~BattleUnitBase();
  BattleUnitBase(const BattleUnitBase&) = delete;
  BattleUnitBase& operator=(const BattleUnitBase&) = delete;

  // Runs the subclass's onCreate and builds the skill slots; called once after construction.
  void init();

  // Identity
  int getId() const { return data_.id; }
  int getIndex() const { return data_.index; }
  int getLevel() const { return data_.level; }
  const HeroRow& getBasicData() const { return *basic_; }
  const BattleUnitRecord& getData() const { return data_; }
  BattleUnitRecord& data() { return data_; }
  Player& getPlayer() const { return *player_; }
  Troop& getTroop() const;
  FightCore& fight() const;
  const BattleConfig& config() const;
  int getSide() const { return side_; }
  int getPos() const { return pos_; }
  const std::string& getType() const { return type_; }
  std::string getSkin() const;
  int getSkinId() const { return skin_id_; }
  bool replayed() const { return routes_ != nullptr; }
  const UnitOrigin& origin() const { return origin_; }
  void setOrigin(UnitOrigin origin) { origin_ = origin; }
  const Lifetime& lifetime() const { return lifetime_; }

  // Skills
  void initSkills();
  SkillBase* getMainSkill() const { return skills_[0].get(); }
  SkillBase* getAttack() const { return skills_[5].get(); }
  SkillBase* getSkillByIndex(int i) const { return i >= 1 && i <= 4 ? skills_[i].get() : nullptr; }
  SkillBase* getSkillById(int id) const;
  SkillBase* slot(int i) const { return skills_[static_cast<size_t>(i)].get(); }
  bool hasSkills() const { return hasSkills_; }
  void doSkill(SkillBase& skill, const RouteEntry* route);
  int getAttackTimes() const { return attackTimes_; }
  SkillBase* getCurrentSkill() const { return currentSkill_; }
  void setCurrentSkill(SkillBase* skill) { currentSkill_ = skill; }
  void clearCurrentSkill();
  void awayFromTheBattle();
  TargetChoice getTargets(const SkillBase* skill);
  void removeTarget(BattleUnitBase& unit);

  // Position and ground
  const MotionNode& getPosition() const { return position_; }
  const MotionNode& getSpritePosition() const { return spritePosition_; }
  void setPosition(double x, std::optional<double> y = std::nullopt);
  void setSpritePosition(double x, std::optional<double> y = std::nullopt);
  double getPositionX() const { return position_.x; }
  double getPositionY() const { return position_.y; }
  void setPositionX(double x);
  void setPositionY(double y);
  MotionNode getCrossPoint(double x) const;
  double getScaleX() const { return side_ == 1 ? 1 : -1; }
  int getZOrder() const { return zorder_; }
  void setZOrder(int zorder) { zorder_ = zorder; }
  const MotionNode& offset() const { return offset_; }
  void setOffset(double x, double y);
  bool isInScreen() const;
  double getAttackRange() const { return attackRange_; }
  void setAttackRange(double range) { attackRange_ = range; }
  double getAttackRatio() const { return attack_ratio_; }
  void setAttackRatio(double ratio);

  // The logical picture: where the scene draws the unit, and its running timed moves.
  const MotionNode& picture() const { return node_; }
  MotionNode& pictureNode() { return node_; }
  MotionTrack& motion() { return motion_; }
  void updatePosition();
  void setVisible(bool visible);
  bool isVisible() const { return visible_; }
  void setDrawOrder(int order);
  int drawOrder() const { return drawOrder_; }
  // One frame of the picture's timed moves, then the knock-back follow.
  void stepMotion();
  bool hasSprite() const { return hasSprite_; }
  void markSpriteCreated() { hasSprite_ = true; }
  void removeSprite();

  // Hit points, anger and death
  double getHp() const { return hp_; }
  double getMaxHp() const { return max_hp_; }
  bool isDie() const { return die_; }
  void doDecHp(double amount, BattleUnitBase* attacker, bool critical, const SkillBase* skill,
               const HitWords& words = {});
  void doAddHp(double amount);
  void doAddHpByRatio(double percent);
  virtual void doDie();
  std::optional<double> getAngry() const { return angry_; }
  void setAngry(std::optional<double> angry) { angry_ = angry; }
  void clearAngry();
  void restoreAngry();
  void addAngry(double amount, bool scaled);
  void addAngry2(double change);
  void addAngryByKilled(BattleUnitBase& victim);
  void addAngryBySkillCast();
  void addAngryToBackup(double gain);
  void addAngryByOnBattle(double gain);
  // Writes to the route an anger change that a replay would not make by itself.
  void addAngryDrift(double change);
  double angerFactor() const;

  // Damage (the hurt entry point and the formula)
  struct HurtResult {
    bool miss = false;
    bool immune = false;
    bool block = false;
    bool crit = false;
    double damage = 0;
  };
  bool doHurt(const HurtObject& hurt, int type, BattleUnitBase* attacker);
  // A plain loss of `amount` (thorns, side effects); `skill` is the attacker's skill it came
  // from, which the record names so that a replay pays the attacker the same.
  bool doHurt(double amount, int type, BattleUnitBase* attacker, const SkillBase* skill = nullptr);
  HurtResult reckonHurt(const HurtObject& hurt, BattleUnitBase* attacker);
  double deepenHurt(const std::optional<HurtBonus>& bonus) const;
  double getReduceHurtRatio(int type);
  void dispatchEventOnHurt(double damage, int type, BattleUnitBase* attacker);
  void doShowMiss();
  void doShowBlock();
  void doShowReduce();
  void doShowImmune();

  // Status and targeting
  void setStatus(int status);
  void clearStatus(int status);
  int status(UnitStatus s) const { return status_[static_cast<size_t>(s) - 1]; }
  bool has(UnitStatus s) const { return status(s) > 0; }
  bool canBeAttacked() const;
  virtual bool canAddBuff() const;
  void setBlackout(bool on);
  void setTransform(bool on) { transform_ = on; }
  bool isTransform() const { return transform_; }
  bool attackable() const { return attacked_; }
  bool canAct() const { return canAttack_; }

  // Buffs and halos
  bool addBuff(const std::shared_ptr<BuffBase>& buff);
  const std::vector<std::shared_ptr<BuffBase>>& getBuffs() const { return buffs_; }
  const std::vector<std::shared_ptr<HaloBase>>& getHalos() const { return halos_; }
  BuffBase* getBuff(int id) const;
  int getBuffAmount(int id) const;
  void removeAllBuff();
  void removeMarkedAndEndBuff();
  void tickBuffs(int frame);
  double getAttributeByHalo(int id, Presence place) const;
  std::string reckonAttribute(int id, double value);
  void unReckonAttribute(int id, double value);
  double attr(size_t id) const { return data_.attribute(id); }
  std::vector<double>& attributes() { return data_.attributes; }
  virtual void addHalo(const std::shared_ptr<HaloBase>& halo);
  virtual void removeHalo(int id);

  // Summoned units, the line and the frame
  BattleUnitBase* addBattleUnit(BattleUnitRecord record, const BattleUnitRow& row, double x);
  // A unit of the row's class ("Soldier" or "Ball") for `line`, slot 0, built and owned by the
  // battle; nothing when the row names no unit.
  static BattleUnitBase* createSummon(Player& line, BattleUnitRecord record,
                                      const BattleUnitRow& row, double x);
  void addTo(BattleUnitBase* owner) { superUnit_ = owner; }
  void addTo(Troop* owner) { superTroop_ = owner; }
  void removeFromSuper();
  void removeChild(BattleUnitBase& pet);
  void removeAllPets();
  // Dismissed from outside (a script sending a pet away): marked dead and off the field.
  void dismiss();
  // Writes a buff placement to the route, for scripts that refresh a buff themselves.
  void recordBuff(const BuffBase& buff, int serial);
  const std::vector<BattleUnitBase*>& getPets() const { return pets_; }
  void setbattleStatus(BattleStatus status) { battleStatus_ = status; }
  BattleStatus battleStatus() const { return battleStatus_; }
  void dispatchEventOnEnterBattle();
  void dispatchEventOnLeaveBattle();
  bool isInBackup() const { return inBackup_; }
  void setInBackup(bool backup) { inBackup_ = backup; }
  bool isMoveToBattle() const { return isMoveToBattle_; }
  void setMoveToBattle(bool moving) { isMoveToBattle_ = moving; }
  void tick(double dt, int frame);
  void pause();
  void resume();
  bool isPause() const { return pause_; }
  virtual void doIdle();
  void beat_back(double distance, const Value& passThrough, std::optional<double> targetX,
                 int kind);
  void setGold(double gold) { gold_ = gold; }
  std::optional<double> getGold() const { return gold_; }
  bool isShowWinEnd() const { return showWinIng_ <= 0; }
  int recovery() const { return recovery_; }
  void setRecovery(int frames) { recovery_ = frames; }
  bool left() const { return left_; }
  RunByAction runByAction() const { return run_by_action; }
  void setRunByAction(RunByAction action) { run_by_action = action; }

  // Recorded routes (fights the server decided)
  bool unpack(int frame);

  // Subclass contract
  virtual FigureSize getSize() const { return basic_->getSize(); }
  virtual void createHeroSprite() { hasSprite_ = true; }

 protected:
  virtual void onCreate() {}
  virtual void onTick(double /*dt*/, int /*frame*/) {}
  virtual void doMove(double /*dt*/, std::optional<double> /*step*/) {}
  virtual bool hasMove() const { return false; }
  virtual void onDie() {}
  virtual void onBeatBack(double, const Value&, std::optional<double>, int) {}
  // The live end of a duration, a removal or a ball's exit: off the line, picture removed.
  void leaveBattle();
  void recordRoute(const RouteEntry& entry, int serial = 0);
  bool recordingQuiet() const;
  // What is left of a loss once the buffs that absorb hits (shields, last first) took theirs;
  // an absorbed share shows the reduce word.
  double afterShields(double damage, HitWords& words);

  // Eight-byte members first, then four-byte ones, then the flags, so nothing is padded. The
  // lifetime stays after every member with a destructor, so bound callbacks die first.
  const HeroRow* basic_;
  BattleUnitRecord data_;
  Player* player_;
  const std::vector<RouteEntry>* routes_ = nullptr;
  size_t routeCursor_ = 0;
  double scale_ = 0.9;
  MotionNode offset_;
  MotionNode position_;
  MotionNode spritePosition_;
  MotionNode node_;
  MotionTrack motion_;
  double attack_ratio_ = 1;
  double attackRange_ = 0;
  double hp_ = 0;
  double max_hp_ = 0;
  std::optional<double> angry_;
  std::vector<std::shared_ptr<BuffBase>> buffs_;
  std::vector<std::shared_ptr<HaloBase>> halos_;
  std::vector<BattleUnitBase*> pets_;
  std::array<std::unique_ptr<SkillBase>, 6> skills_;
  SkillBase* currentSkill_ = nullptr;
  BattleUnitBase* superUnit_ = nullptr;
  Troop* superTroop_ = nullptr;
  std::optional<double> gold_;
  std::string type_;
  Lifetime lifetime_;
  int pos_;
  int skin_id_ = 0;
  int zorder_ = 0;
  int side_ = 1;
  std::array<int, 8> status_{};
  int duration_ = 0;
  int recovery_ = 0;
  int attackTimes_ = 0;
  BattleStatus battleStatus_ = BattleStatus::InBackup;
  int drawOrder_ = 0;
  RunByAction run_by_action = RunByAction::None;
  int showWinIng_ = 0;
  UnitOrigin origin_;
  bool attacked_ = true;
  bool canAttack_ = true;
  bool die_ = false;
  bool hasSkills_ = false;
  bool isMoveToBattle_ = false;
  bool inBackup_ = false;
  bool transform_ = false;
  bool pause_ = false;
  bool hasSprite_ = false;
  bool visible_ = true;
  bool beatBackFollow_ = false;
  bool left_ = false;

  friend class SkillBase;
};

}  // namespace hm
