#pragma once
// What the battle looks like: the presenter that turns what the fight reports into pictures on
// the road. It makes a sprite for every unit, draws projectiles, explosions, hits, buffs,
// numbers, words, gold and the anger orb, darkens the road, shakes and zooms it, plays the
// sounds, and each frame moves the pictures to where the fight put its units. Everything
// around the road (the wave label, the loot counter, the portraits, the loading screen, the
// tutorial) it asks of its host: the battle scene, or a developer scene.
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/frame/WeakNode.h"
#include "app/views/battle/BattlePictures.h"
#include "app/views/battle/NumberSpots.h"
#include "app/views/battle/ScreenMotion.h"
#include "app/views/battle/SoldierSprite.h"
#include "base/Lifetime.h"
#include "base/Random.h"
#include "battle/BattlePresenter.h"
#include "engine/Geometry.h"

namespace hm {

class FightCore;
class Node;
class ProgressBar;
class SkeletonNode;
struct ProjectilePicture;
class Text;
class TextTables;

// What the stage needs of the scene that shows it.
class BattleStageHost {
 public:
  virtual ~BattleStageHost() = default;
  virtual void loadingProgress(int /*loaded*/, int /*total*/) {}
  virtual void loadingDone() {}
  virtual void setWaves(int /*wave*/, int /*total*/) {}
  // A dropped gold coin reached the counter.
  virtual void addGold(double /*amount*/) {}
  // Where coins fly to, in world points; nothing when the scene shows no counter.
  virtual std::optional<Vec2> lootCounterPoint() const { return std::nullopt; }
  virtual void doSwitchHero(int /*slot*/) {}
  // The world point of the portrait that shows the unit; nothing for units without one.
  virtual std::optional<Vec2> heroPanelPoint(const BattleUnitBase&) const { return std::nullopt; }
  virtual void waveDialogue(const Value& /*entries*/) {}
  // The scene's boss bar, for a unit whose record asks for it.
  virtual ProgressBar* bossBar() { return nullptr; }
  virtual Text* bossLabel() { return nullptr; }
  // The node the anger orb flies over (the scene's root).
  virtual Node* overlayLayer() { return nullptr; }
  virtual bool effectsOn() const { return true; }
  // Hero experience that a level needs (the hero column of the experience table); 0 unknown.
  virtual double heroExpForLevel(int /*level*/) const { return 0; }
  // The tips text "exp" label before the gained amount.
  virtual std::string expLabel() const { return {}; }
  // The window height (world points) that figures stay below: the bottom of the top bar, or of
  // the boss's health bar under it; none by default.
  virtual float fieldTop() const { return std::numeric_limits<float>::infinity(); }
  // A zoom began (the sandbox sways the road while it holds).
  virtual void zoomStarted(const ZoomSpec& /*zoom*/) {}
};

class BattleStage : public BattlePresenter {
 public:
  // `road` carries units, projectiles and effects; `roadParent` (road and backdrop) shakes and
  // zooms; `screen` is the visible size.
  BattleStage(Node& road, Node& roadParent, BattleStageHost& host, const TextTables& texts,
              uint64_t seed, Size screen);
  ~BattleStage() override;

  void attach(FightCore& fight) { fight_ = &fight; }
  FightCore* fight() const { return fight_; }
  Node& road() const { return *road_; }
  BattleStageHost& host() const { return *host_; }
  const TextTables& texts() const { return *texts_; }
  Random& looks() { return looks_; }
  // The damage and healing numbers over the road, placed clear of each other.
  NumberSpots& numberSpots() { return numberSpots_; }
  Size screen() const { return screen_; }
  // The window was resized: the darkening spans it anew.
  void setScreen(Size screen);
  const Lifetime& lifetime() const { return lifetime_; }

  // One frame, after the fight's: pictures follow units and projectiles.
  void sync();
  SoldierSprite* spriteOf(const BattleUnitBase& unit) const;
  // The boxes a rig's figure draws over all its clips and while it stands, in its own points
  // (kept per rig); the figure is left standing.
  FigureReach figureReach(SkeletonNode& figure, const std::string& rig);
  size_t spriteCount() const { return sprites_.size(); }
  // The winners' experience lines over their heads, once their walks have ended.
  std::vector<Node*> experienceLines() const;
  // Moves the experience lines over `window` (the result window), where they stood on the
  // screen, so that its backdrop and banner leave them in sight.
  void liftExperienceLines(Node& window);
  // The rows of a submission's hero experience, used by the victory walk.
  void setHeroExp(std::vector<HeroExpRow> rows) { heroExp_ = std::move(rows); }

  // ---- Screen effects (the scene's doDark, hideDark, doShakeScreen, doScaleScreen) ----
  void doDark();
  void hideDark();
  int darkCount() const { return darkCount_; }
  Node* darkLayer() const { return dark_.get(); }
  void doShakeScreen(const ShakeSpec& shake);
  void doScaleScreen(const BattleUnitBase& unit, const ZoomSpec& zoom);
  bool shaking() const { return motion_.shaking(); }
  bool zooming() const { return motion_.zooming(); }
  ScreenMotion& motion() { return motion_; }

  // ---- BattlePresenter ----
  void unitAdded(const BattleUnitBase& unit) override;
  void loadingProgress(int loaded, int total) override;
  void loadingDone() override;
  void unitPose(const BattleUnitBase& unit, UnitPose pose, const PoseArgs& args) override;
  void unitVisible(const BattleUnitBase& unit, bool visible) override;
  void unitZOrder(const BattleUnitBase& unit, int order) override;
  void unitScale(const BattleUnitBase& unit, double scale) override;
  void unitFacing(const BattleUnitBase& unit, double facing) override;
  void unitHitTint(const BattleUnitBase& unit, bool on) override;
  void unitRatio(const BattleUnitBase& unit, double ratio) override;
  void unitPaused(const BattleUnitBase& unit, bool paused) override;
  void unitLooping(const BattleUnitBase& unit, bool on) override;
  void unitSkinReplaced(const BattleUnitBase& unit, const BuffSkinSpec& skin,
                        double delay) override;
  void unitSkinRestored(const BattleUnitBase& unit, const std::string& remove) override;
  void unitSkeleton(const BattleUnitBase& unit, const std::string& rig,
                    const std::string& animation) override;
  void unitRemoved(const BattleUnitBase& unit) override;
  void hpNumber(const BattleUnitBase& unit, double amount, HpNumber kind) override;
  void floatWords(const BattleUnitBase& unit, const std::vector<std::string>& images) override;
  void angerOrb(const BattleUnitBase& victim, const BattleUnitBase& killer) override;
  void hitShown(const HitView& hit) override;
  void effectShown(const std::string& name, double x, double y) override;
  void groundMark(const std::string& image, double x, double y, double scale) override;
  void buffShown(const BattleUnitBase& unit, int serial, const BuffSkinSpec& skin) override;
  void buffHidden(const BattleUnitBase& unit, int serial) override;
  void sound(const std::string& file) override;
  void voice(const std::string& skin, int line) override;
  void projectileLaunched(const BattleFlySprite& shot) override;
  void boomLaunched(const BoomSprite& boom) override;
  void boomExploded(const BoomSprite& boom) override;
  void projectileRemoved(int serial) override;
  void wavesChanged(int wave, int total) override;
  void goldDropped(int serial, double x, double y, double amount) override;
  void goldCollected(int serial, double delaySeconds) override;
  void switchShown(int slot) override;
  void darken() override { doDark(); }
  void undarken() override { hideDark(); }
  void zoom(const BattleUnitBase& unit, const ZoomSpec& zoom) override;
  void shake(const ShakeSpec& shake) override;
  void waveDialogue(const BattleUnitBase& unit, const Value& entries) override;

  // The folder of a battle sound ("music/battle/" + file).
  static std::string soundFile(const std::string& file);
  // One of the battle's own cues ("gold.wav"), when effects are on.
  void cue(const std::string& file) { playSound(soundFile(file)); }

  static constexpr int kDarkZ = 0;
  static constexpr int kSummonZ = 3;
  static constexpr int kProjectileZ = 1000;
  static constexpr int kGoldZ = 3000;
  static constexpr int kRoadHitZ = 20000;
  static constexpr int kGroundMarkZ = -2;

 private:
  struct Shot;
  BattleUnitBase* mutableUnit(const BattleUnitBase& unit) const;
  std::unique_ptr<SkeletonNode> hitAnimation(const std::string& skin, const BattleUnitBase* maker);
  std::unique_ptr<Node> projectilePicture(const ProjectilePicture& picture, bool& animated);
  void playSound(const std::string& file);
  void spanDark(Node& layer) const;
  void syncShot(Shot& shot);

  Node* road_;
  Node* roadParent_;
  BattleStageHost* host_;
  const TextTables* texts_;
  FightCore* fight_ = nullptr;
  Random looks_;
  Size screen_;
  std::unordered_map<const BattleUnitBase*, WeakNode<SoldierSprite>> sprites_;
  NumberSpots numberSpots_;
  BattlePictures pictures_;  // what the units' skills will show, loaded with each unit
  std::vector<std::unique_ptr<Shot>> shots_;
  struct Coin {
    WeakNode<Node> node;
    double gold = 0;
  };
  std::map<int, Coin> coins_;
  std::map<int, std::vector<WeakNode<Node>>> buffs_;
  std::vector<HeroExpRow> heroExp_;
  std::unordered_map<std::string, FigureReach> reaches_;
  WeakNode<Node> dark_;
  int darkCount_ = 0;
  ScreenMotion motion_;
  Lifetime lifetime_;
};

}  // namespace hm
