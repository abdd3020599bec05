#pragma once
// Everything a battle shows, as calls on a presenter. The battle never reads anything back, so
// a fight runs the same with the scene's presenter, the realm's recorder or the null one; the
// scene reads positions and numbers of units and projectiles from the battle each frame and
// hears here what happened. Looks that need chance draw from the battle's looks generator.
#include <string>
#include <vector>

#include "battle/RouteEntry.h"
#include "tables/BuffRow.h"
#include "tables/SkillSpecs.h"

namespace hm {

class BattleUnitBase;
class BattleFlySprite;
class BoomSprite;

// The poses a unit's picture is asked to take; the picture decides what each looks like and
// which it refuses (a dead unit does not run, a transforming one keeps its animation).
enum class UnitPose {
  Run,       // the run loop
  Attack,    // a cast's animation, once (`animation`)
  Hit,       // the hit reaction
  Die,       // the death, then a fade
  Enter,     // the entry animation, then run
  Leave,     // the exit animation (`loop`: looped)
  FlashIn,   // the flash entry, then stand
  Idle,      // stand
  BeatBack,  // pushed back
  Blackout,  // stunned (`on`) or back to stand
  Rush,      // the dash
  Win,       // the victory pose (`count`: units of the side)
};

struct PoseArgs {
  std::string animation;
  bool loop = false;
  bool on = false;
  int count = 0;
};

enum class HpNumber { Damage, CriticalDamage, SkillDamage, Heal };

// A hit picture on a unit, or on the road where the unit stands.
struct HitView {
  const BattleUnitBase* target = nullptr;
  const BattleUnitBase* maker = nullptr;  // its worn skin picks the variant
  HitSpec spec;
  bool hasPosition = false;
  double x = 0;
  double y = 0;
};

class BattlePresenter {
 public:
  virtual ~BattlePresenter() = default;

  // Loading: one unit picture a frame, then the start slide.
  virtual void unitAdded(const BattleUnitBase&) {}
  virtual void loadingProgress(int /*loaded*/, int /*total*/) {}
  virtual void loadingDone() {}

  // A unit's picture.
  virtual void unitPose(const BattleUnitBase&, UnitPose, const PoseArgs&) {}
  virtual void unitVisible(const BattleUnitBase&, bool) {}
  virtual void unitZOrder(const BattleUnitBase&, int) {}
  virtual void unitScale(const BattleUnitBase&, double) {}
  virtual void unitFacing(const BattleUnitBase&, double) {}
  virtual void unitHitTint(const BattleUnitBase&, bool /*on*/) {}
  virtual void unitRatio(const BattleUnitBase&, double) {}
  virtual void unitPaused(const BattleUnitBase&, bool) {}
  virtual void unitLooping(const BattleUnitBase&, bool) {}
  virtual void unitSkinReplaced(const BattleUnitBase&, const BuffSkinSpec&, double /*delay*/) {}
  virtual void unitSkinRestored(const BattleUnitBase&, const std::string& /*remove*/) {}
  // A script hands the picture another skeleton (the Wolf's forms), playing `animation`.
  virtual void unitSkeleton(const BattleUnitBase&, const std::string& /*rig*/,
                            const std::string& /*animation*/) {}
  virtual void unitRemoved(const BattleUnitBase&) {}
  virtual void hpNumber(const BattleUnitBase&, double /*amount*/, HpNumber) {}
  virtual void floatWords(const BattleUnitBase&, const std::vector<std::string>& /*images*/) {}
  virtual void angerOrb(const BattleUnitBase& /*victim*/, const BattleUnitBase& /*killer*/) {}

  // Hits, effects, buffs and sounds.
  virtual void hitShown(const HitView&) {}
  virtual void effectShown(const std::string& /*name*/, double /*x*/, double /*y*/) {}
  virtual void groundMark(const std::string& /*image*/, double /*x*/, double /*y*/,
                          double /*scale*/) {}
  virtual void buffShown(const BattleUnitBase&, int /*serial*/, const BuffSkinSpec&) {}
  virtual void buffHidden(const BattleUnitBase&, int /*serial*/) {}
  virtual void sound(const std::string& /*file*/) {}
  virtual void voice(const std::string& /*skin*/, int /*line*/) {}

  // Projectiles; their positions are read from the battle.
  virtual void projectileLaunched(const BattleFlySprite&) {}
  virtual void boomLaunched(const BoomSprite&) {}
  virtual void boomExploded(const BoomSprite&) {}
  virtual void projectileRemoved(int /*serial*/) {}

  // The scene around the road.
  virtual void wavesChanged(int /*wave*/, int /*total*/) {}
  virtual void goldDropped(int /*serial*/, double /*x*/, double /*y*/, double /*amount*/) {}
  virtual void goldCollected(int /*serial*/, double /*delaySeconds*/) {}
  virtual void switchShown(int /*slot*/) {}
  virtual void darken() {}
  virtual void undarken() {}
  virtual void zoom(const BattleUnitBase&, const ZoomSpec&) {}
  virtual void shake(const ShakeSpec&) {}
  // A wave unit walked into view with its entry dialogue (a list of guide entries).
  virtual void waveDialogue(const BattleUnitBase&, const Value& /*entries*/) {}

  // What a live unit did, for a recorder that writes routes. `serial` ties a cast entry to the
  // summons it makes, and a buff entry to the frame its buff ends on.
  virtual void routeEntry(const BattleUnitBase&, const RouteEntry&, int /*serial*/) {}
  virtual void buffEnded(const BattleUnitBase&, int /*serial*/, int /*frame*/) {}
  virtual void summoned(const BattleUnitBase& /*caster*/, int /*castSerial*/,
                        const BattleUnitBase& /*summon*/) {}
};

// The presenter of a fight nobody watches.
class NullBattlePresenter final : public BattlePresenter {};

}  // namespace hm
