#pragma once
// The developer battle scenes' common part: one fixed fight of the battle engine with no
// server, type, result or return; a strip of heroes to pick the one under test (a pick, or a
// tap on its name, starts a fresh scene of the same kind); its actions on buttons; the camera
// motion of its skill shown in panels; and the backdrop of the highland road. The sandbox
// follows the fight with the camera; the joystick scene walks the hero under a stick.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/frame/ViewBase.h"
#include "app/views/battle/BattleStage.h"
#include "tables/SkillSpecs.h"

namespace hm {

class Background;
class FightCore;
class HeroCatalog;
class Soldier;

class BattleTestScene : public ViewBase, public BattleStageHost {
 public:
  BattleTestScene();
  ~BattleTestScene() override;

  void onCreate() override;
  void onEnter() override;
  // The hero at `index` of the test list (from 1; out of range wraps round) and the motion
  // record of the skill under test, shown in the panels.
  BattleTestScene* start(int index, std::optional<SkillMotion> motion);
  void stop() { stopped_ = true; }
  void setPaused(bool paused);

  int index() const { return index_; }
  int heroId() const;
  FightCore* fight() const { return fight_.get(); }
  BattleStage* stage() const { return stage_.get(); }
  bool debug() const { return debug_; }
  bool paused() const { return paused_; }
  int frames() const { return frames_; }
  bool ended() const { return ended_; }
  const std::vector<int>& heroList() const { return heroes_; }

  // The position a start index stands for: 0 or less the last, beyond the list the first.
  static int wrapIndex(int index, size_t count);
  // The hero ids of the list that the hero table has.
  static std::vector<int> present(const std::vector<int>& ids, const HeroCatalog& tables);

  // ---- BattleStageHost ----
  void loadingDone() override {}
  Node* overlayLayer() override { return this; }
  void zoomStarted(const ZoomSpec& zoom) override;

 protected:
  virtual const char* layout() const = 0;
  virtual std::vector<int> testHeroes() const = 0;
  // The fixed fight, as JSON with single quotes; `%d` stands for the hero under test.
  virtual std::string fightText() const = 0;
  // What a frame does after the engine's tick: the sandbox's camera or the joystick's walk.
  virtual void afterTick() = 0;
  virtual void wireButtons();
  // Opens a fresh scene of this class on the hero at `index`.
  virtual void restart(int index) = 0;

  Soldier* mainHero() const;
  SoldierSprite* mainSprite() const;
  void advanceBackgrounds(double step);
  void setDebug(bool on) { debug_ = on; }
  const std::optional<SkillMotion>& motion() const { return motion_; }

 private:
  void setUp();
  void buildStrip();
  void showMotion();
  void tick(double dt);

  int index_ = 1;
  std::optional<SkillMotion> motion_;
  std::vector<int> heroes_;
  std::shared_ptr<const HeroCatalog> tables_;
  std::unique_ptr<BattleStage> stage_;
  std::unique_ptr<FightCore> fight_;
  std::vector<std::unique_ptr<Background>> backgrounds_;
  Node* road_ = nullptr;
  bool started_ = false;
  bool setUp_ = false;
  bool stopped_ = false;
  bool paused_ = false;
  bool ended_ = false;
  bool debug_ = false;
  int frames_ = 0;
  LifetimeWatch appAlive_;
};

}  // namespace hm
