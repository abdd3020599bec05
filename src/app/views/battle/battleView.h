#pragma once
// The scene of every real-time fight. A screen that has the combat data enters it by name and
// hands it the scene to return to and the start data; the battle builds the backdrop and the
// display for the battle type, creates the fight on the combat data, steps it once a drawn
// frame, moves the camera, pauses and resumes on request, and when the fight is decided or the
// time runs out hands over to the settlement, which submits, shows the result and returns.
//
//   auto* battle = static_cast<battleView*>(app().enterScene("battleView"));
//   battle->start("MapView", BattleStartData::make(BattleType::NPC, reply.retval())
//                                .with("catalog", catalog).with("mapid", point));
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/frame/ViewBase.h"
#include "app/frame/WeakNode.h"
#include "app/views/battle/BattleBackgroundLayout.h"
#include "app/views/battle/BattleFraming.h"
#include "app/views/battle/BattleStage.h"
#include "app/views/battle/BattleStartData.h"
#include "battle/BattleConfig.h"

namespace hm {

class Background;
class BattleHeroSwitchPanelView;
class BattleHud;
class BattleLoop;
class BattleSettlement;
class FightCore;
class HeroCatalog;

class battleView : public ViewBase, public BattleStageHost {
 public:
  static constexpr const char* kClass = "battleView";

  battleView();
  ~battleView() override;

  void onCreate() override;
  void onEnter() override;
  void onExit() override;
  // Opening data without a return scene (a tutorial entry): the fight returns to the hub.
  void update(const Value& data) override;

  battleView* start(std::string returnScene, BattleStartData data);
  battleView* stop();
  void doPause();
  void doResume();
  bool paused() const { return paused_; }
  bool stopped() const { return stopped_; }
  // The owners of the first line of each side, when the record names them.
  std::pair<Value, Value> getPlayer() const;
  // The one way back: a pending team level-up first, then the return scene with the data.
  void onClose(bool levelUpShown = false);

  // ---- For the settlement, the pause screen and tests ----
  BattleStartData& startData() { return start_; }
  const BattleStartData& replayCopy() const { return replay_; }
  const std::string& returnScene() const { return returnScene_; }
  FightCore* fight() const;
  BattleLoop* loop() const { return loop_.get(); }
  BattleStage* stage() const { return stage_.get(); }
  BattleHud& hud() const { return *hud_; }
  BattleSettlement* settlement() const { return settlement_.get(); }
  Node* road() const { return road_; }
  const std::string& layoutName() const { return layoutName_; }
  int frames() const;
  double gold() const { return gold_; }
  std::optional<BattleType> type() const { return type_; }
  const std::vector<std::unique_ptr<BattleHeroSwitchPanelView>>& switchPanels() const {
    return switchPanels_;
  }
  const std::vector<std::unique_ptr<Background>>& backgrounds() const { return backgrounds_; }
  const std::string& dungeonKey() const { return dungeonKey_; }
  void setDungeonResult(int win) { dungeonResult_ = win; }
  void playEndAnimation();
  void playStartAnimation();

  // Where the map name comes from, in order of preference.
  static std::string mapNameFor(const std::string& floor, const std::string& region,
                                const std::string& startName, const std::string& none);

  // ---- BattleStageHost ----
  void loadingProgress(int loaded, int total) override;
  void loadingDone() override;
  void setWaves(int wave, int total) override;
  void addGold(double amount) override;
  std::optional<Vec2> lootCounterPoint() const override;
  void doSwitchHero(int slot) override;
  std::optional<Vec2> heroPanelPoint(const BattleUnitBase& unit) const override;
  void waveDialogue(const Value& entries) override;
  ProgressBar* bossBar() override;
  Text* bossLabel() override;
  Node* overlayLayer() override;
  bool effectsOn() const override;
  double heroExpForLevel(int level) const override;
  std::string expLabel() const override;
  float fieldTop() const override;

 private:
  void setUp();
  void prepareDungeon(BattleConfig& config);
  void initUI(const BattleConfig& config);
  void initButtons(const BattleConfig& config);
  void initBackgrounds(const BattleConfig& config);
  void buildBackgrounds();
  void followWindow();
  bool createFight(const BattleConfig& config);
  void initSwitchPanel();
  void tick(double dt);
  void moveCamera(double step);
  void frameUnits();
  void skipTutorial();
  void failSetUp(const std::string& why);
  std::string autoKey() const;
  bool tutorialShows(const Value& entries) const;

  std::string returnScene_;
  BattleStartData start_;
  BattleStartData replay_;
  bool started_ = false;
  bool setUpDone_ = false;
  bool stopped_ = false;
  bool paused_ = false;
  std::optional<BattleType> type_;
  std::deque<int> pauses_;
  std::shared_ptr<const HeroCatalog> heroes_;
  std::unique_ptr<BattleHud> hud_;
  std::unique_ptr<BattleStage> stage_;
  std::unique_ptr<BattleLoop> loop_;
  std::unique_ptr<BattleSettlement> settlement_;
  std::vector<std::unique_ptr<Background>> backgrounds_;
  std::vector<std::unique_ptr<BattleHeroSwitchPanelView>> switchPanels_;
  Node* road_ = nullptr;
  Widget* roadParent_ = nullptr;
  WeakNode<ViewBase> loading_;
  std::string layoutName_;
  std::string floorName_;
  Value pendingEndDialogue_;
  std::string dungeonKey_;
  std::optional<int> dungeonResult_;
  double gold_ = 0;
  double margin_ = 0;
  std::optional<BattleBackgroundLayout> backdrop_;
  double fightWidth_ = 960;  // the width of road the fight is played on
  double cameraTravel_ = 0;  // how far the camera has moved the road, from the start
  BattleFraming framing_;
  LifetimeWatch appAlive_;  // the frames stop with the application
  Lifetime fightListeners_;
};

}  // namespace hm
