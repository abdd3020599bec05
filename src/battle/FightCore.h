#pragma once
// One battle. It builds the two sides from the record, advances the fight one frame at a time
// (defenders first), keeps the camera centre between the leading units, drops and collects
// wave gold, decides win and loss, counts stars, pauses and resumes, relays switches, and
// answers the lookups units and skills make across the sides. It owns every unit, projectile
// and timer of the battle; nothing it owns is freed before the battle ends.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "base/Lifetime.h"
#include "base/Random.h"
#include "base/Result.h"
#include "battle/BattleCamera.h"
#include "battle/BattleConfig.h"
#include "battle/BattleRecord.h"
#include "battle/BattleTimings.h"
#include "battle/FrameTimers.h"
#include "battle/Target.h"

namespace hm {

class BattlePresenter;
class BattleUnitBase;
class BattleFlySprite;
class BoomSprite;
class HeroCatalog;
class ScriptRegistry;
class SkillBase;
class Troop;
class Player;

enum class BattleOutcome { Win, Lose };

// What a battle is made from, besides its record.
struct BattleSetup {
  const HeroCatalog* catalog = nullptr;
  const ScriptRegistry* scripts = nullptr;  // the built-in scripts when none is given
  BattleConfig config;
  uint64_t seed = 1;
  BattlePresenter* presenter = nullptr;  // the null presenter when none is given
  BattleTimings timings;
};

class FightCore {
 public:
  // Checks every unit id, skill level and script the record names before building anything.
  static Result<std::unique_ptr<FightCore>> create(const BattleRecord& record,
                                                   const BattleSetup& setup);
  ~FightCore();
  FightCore(const FightCore&) = delete;
  FightCore& operator=(const FightCore&) = delete;

  // Loading: one unit picture per call; the call after the last one completes loading.
  void loadSprite();
  bool isLoadCompleted() const { return loadCompleted_; }
  int unitsToLoad() const { return loadTotal_; }

  // One frame, in the order the battle loop calls them.
  std::pair<bool, BattleOutcome> checkDie();
  void tick(double dt, int frame);
  void stepMotions();
  void stepProjectiles();
  void tickCooldowns();

  // State
  BattleUnitBase* getAttackFirstHero() const { return firstHero_; }
  double getCenter() const { return center_; }
  bool isFighting() const { return isFighting_; }
  void setFighting() { isFighting_ = true; }
  bool isPause() const { return pause_; }
  bool isEnd() const { return isEnd_; }
  void setEnd();
  int frame() const { return frame_; }

  // Sides and lookups
  Troop& getAttack() const { return *attacks_; }
  Troop& getDefence() const { return *defences_; }
  Troop& getHostileTroop(int side) const;
  Troop& troop(int side) const { return side == 1 ? *attacks_ : *defences_; }
  TargetList getHeroByIds(const std::vector<UnitRef>& refs) const;
  BattleUnitBase* getMainHero() const;
  std::vector<BattleUnitBase*> getInCollisionTargets(int side, const BattleUnitBase& unit) const;

  // Gold and waves
  void addGold(double x, double y, double amount);
  void nextWave();
  int waveIndex() const { return waveIndex_; }

  // Switches, pause, end of battle
  std::optional<bool> switchHero(int slot, bool byPlayer, Player* line, bool angerGuard,
                                 std::optional<double> x, bool pause);
  bool switchCheck(int slot) const;
  void pause();
  void resume();
  int getStar() const;
  void showWin(int winner);
  bool isShowWinEnd() const;

  // What every part of the battle shares
  const BattleConfig& config() const { return config_; }
  BattleConfig& config() { return config_; }
  const HeroCatalog& catalog() const { return *catalog_; }
  const ScriptRegistry& scripts() const { return *scripts_; }
  const BattleTimings& timings() const { return timings_; }
  BattlePresenter& presenter() const { return *presenter_; }
  Random& rules() { return rules_; }
  Random& looks() { return looks_; }
  FrameTimers& timers() { return timers_; }
  BattleCamera& camera() { return camera_; }
  const BattleCamera& camera() const { return camera_; }
  const Lifetime& lifetime() const { return lifetime_; }
  int nextSerial() { return ++serial_; }

  // Ownership: units, projectiles and cooling skills live here until the battle ends.
  template <class U>
  U& adopt(std::unique_ptr<U> unit) {
    U& ref = *unit;
    units_.push_back(std::move(unit));
    return ref;
  }
  const std::vector<std::unique_ptr<BattleUnitBase>>& units() const { return units_; }
  BattleFlySprite& launch(std::unique_ptr<BattleFlySprite> shot);
  BoomSprite& launch(std::unique_ptr<BoomSprite> boom);
  const std::vector<std::unique_ptr<BattleFlySprite>>& flyingShots() const { return shots_; }
  const std::vector<std::unique_ptr<BoomSprite>>& booms() const { return booms_; }
  void coolDown(SkillBase& skill);

  // Changes a recorded fight will reproduce by itself are not written to routes again: the
  // on-occur effects of buffs and the statuses of casts. Scoped by RecordQuiet.
  bool recordingQuiet() const { return quiet_ > 0; }
  struct RecordQuiet {
    explicit RecordQuiet(FightCore& f) : fight(f) { ++fight.quiet_; }
    ~RecordQuiet() { --fight.quiet_; }
    FightCore& fight;
  };

 private:
  FightCore(const BattleSetup& setup);
  void build(const BattleRecord& record);
  void collectGold();

  BattleConfig config_;
  const HeroCatalog* catalog_;
  const ScriptRegistry* scripts_;
  BattlePresenter* presenter_;
  BattleTimings timings_;
  Random rules_;
  Random looks_;
  FrameTimers timers_;
  BattleCamera camera_;
  std::vector<std::unique_ptr<BattleUnitBase>> units_;
  std::unique_ptr<Troop> attacks_;
  std::unique_ptr<Troop> defences_;
  std::vector<std::unique_ptr<BattleFlySprite>> shots_;
  std::vector<std::unique_ptr<BoomSprite>> booms_;
  std::vector<SkillBase*> cooling_;
  struct GoldPickup {
    int serial;
    double x;
    double y;
    double gold;
  };
  std::vector<GoldPickup> items_;
  std::vector<BattleUnitBase*> loadList_;
  size_t loadIndex_ = 0;
  int loadTotal_ = 0;
  bool loadStarted_ = false;
  bool loadCompleted_ = false;
  bool isFighting_ = false;
  bool pause_ = false;
  bool isEnd_ = false;
  double center_ = 0;
  BattleUnitBase* firstHero_ = nullptr;
  int waveIndex_ = 0;
  int waveTotal_ = 0;
  int frame_ = 0;
  int serial_ = 0;
  int quiet_ = 0;
  Lifetime lifetime_;
};

}  // namespace hm
