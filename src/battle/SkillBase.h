#pragma once
// One skill slot of one unit: whether it may be released, the frame timeline of a cast (the
// animation, sounds, camera motions, attack frames and hit frame), its projectiles, summons,
// buffs, halos and hurt objects, and its answers to the unit's events. The same code runs live
// casts and casts replayed from a route, where the route brings the damage and the buffs.
// Per-hero scripts derive from it and replace some of its operations.
#include <memory>
#include <optional>
#include <vector>

#include "battle/BattleUnitBase.h"
#include "battle/RouteEntry.h"
#include "battle/Target.h"
#include "tables/SkillRow.h"

namespace hm {

struct HurtObject;

// Trigger bits of a skill row, by event code.
enum class SkillEvent {
  OnInited = 1,
  OnRelease = 2,
  OnHitTarget = 3,
  OnPhysicalHurt = 4,
  OnMagicHurt = 5,
  OnEnterBattle = 6,
  OnLeaveBattle = 7,
  OnDie = 8,
};

// Effect bits of a skill row, by type code.
enum class SkillType { Hurt = 1, Buff = 2, Halo = 3, Cure = 4, Thorns = 5, AvoidInjury = 6 };

class SkillBase {
 public:
  SkillBase(BattleUnitBase& hero, const SkillRow& row, const SkillLevelRow& level,
            int startCount = 0);
  virtual ~SkillBase();
  SkillBase(const SkillBase&) = delete;
  SkillBase& operator=(const SkillBase&) = delete;

  int getId() const { return basic_->getId(); }
  const SkillRow& getBasicData() const { return *basic_; }
  const SkillLevelRow& getLevelData() const { return *level_data_; }
  BattleUnitBase& hero() const { return *hero_; }
  bool has(SkillType type) const { return basic_->getEffectType(static_cast<int>(type)); }
  bool triggers(SkillEvent event) const { return basic_->getTrigger(static_cast<int>(event)); }
  bool isMain() const { return basic_->getCatalog() == SkillCatalog::Main; }

  bool canRelease() const;
  void setRoute(const RouteEntry* route) { route_ = route; }
  const RouteEntry* route() const { return route_; }
  // True when the cast began or a script handled the start.
  bool start(Presence place = Presence::Battle, bool forced = false);
  virtual void tick();
  bool isCompleted() const { return isEnd_; }
  void stop();
  void recovery();
  TargetChoice getTargets();
  void removeTarget(BattleUnitBase& unit);
  double getScaleX() const { return hero_->getSide() == 1 ? 1 : -1; }
  int frame() const { return frame_; }
  int serial() const { return serial_; }

  // The cast's work, callable by scripts.
  virtual void eventOnAttackStart(const TargetList& targets, std::optional<double> aimX, int n);
  void reckonBuff(const TargetList& targets);
  void reckonEffects();
  void setupBuff(Presence place, BattleUnitBase& unit);
  void addBuff(const BuffRef& ref, BattleUnitBase& unit, const RouteEntry* route,
               std::shared_ptr<HurtObject> hurt);
  void setupHalo(Presence place);
  void addHalo(const BuffRef& ref);
  void removeHalo(const BuffRef& ref);
  void addAngry();
  std::shared_ptr<HurtObject> makeHurtObject();
  std::shared_ptr<HurtObject> makeCureObject();
  void hurtChangeToHp(double damage);
  double getReduceHurtRatio(int type);

  // The unit's events.
  virtual void eventOnHurt(int type, double damage, BattleUnitBase* attacker);
  // Nothing for a replayed unit; else whether a cast began.
  virtual std::optional<bool> eventOnEnterBattle();
  virtual void eventOnLeaveBattle();
  virtual bool eventOnDie();
  virtual void eventOnHitTarget(BattleUnitBase* target, double value, bool flag);

  // A replayed route shows its hits and buffs through the slot that made them.
  void showHitAnimation(BattleUnitBase& target, const RouteEntry& entry);
  void showBuffAnimation(BattleUnitBase& target, int buffId, const RouteEntry& entry);
  void resumeFight();

  // Cooldown, counted down once per drawn frame by the battle.
  int cooldown() const { return cooldown_; }
  // False once it finds the cooldown at 0, which ends the countdown.
  bool coolOneFrame();

 protected:
  virtual bool onStart() { return false; }
  virtual void onStartFinish() {}
  virtual void eventOnAttackEnd() {}
  bool live() const { return route_ == nullptr; }
  // The cast's effect animation (a HitSpec `effect`) at the target x and first target's y.
  void showEffect(const TargetList& targets, std::optional<double> aimX);
  void summon(const TargetList& targets);
  // The list entry of the current attack: index L - P of a list, the number otherwise.
  double currentEntry(const PerAttack& values) const;
  void recordCast(const TargetChoice& choice);

  BattleUnitBase* hero_;
  const SkillRow* basic_;
  const SkillLevelRow* level_data_;
  const RouteEntry* route_ = nullptr;
  int frame_ = 0;
  int totalFrames_ = 0;
  std::vector<int> atkFrames_;
  int hurtIndex_ = 0;
  std::optional<TargetList> targets_;
  TargetChoice startTargets_;
  int cooldown_ = 0;
  bool cooling_ = false;
  int atkStart_ = 0;
  int atkNextTime_ = 0;
  bool isEnd_ = false;
  bool added_angry_ = false;
  bool cleared_angry_ = false;
  bool pauseFight_ = false;
  bool hitFrameDone_ = false;
  bool statusesHeld_ = false;
  int serial_ = 0;
  size_t summonCursor_ = 0;
  friend class BattleUnitBase;
};

}  // namespace hm
