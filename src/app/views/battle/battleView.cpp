/*
 * Runs one fight on screen from its start data to the scene that follows it. start stores the
 * data, onEnter defers setUp by a frame, and setUp chooses the rules and backdrop, then builds the
 * stage, the fight and its loop. From then on tick drives the loop, clock, camera and stage until
 * the fight is decided or out of frames, when the settlement takes over; onClose leaves. The
 * camera's total travel is kept here so that the backdrop can be rebuilt at any time, and the
 * stage calls back into this view for loading, loot, portraits and dialogues.
 */
#include "app/views/battle/battleView.h"

#include <algorithm>
#include <cmath>

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/frame/ProgressScreen.h"
#include "app/frame/TeamLevelUpHelper.h"
#include "app/models/Role.h"
#include "app/proxys/guide/NavHelpProxy.h"
#include "app/views/battle/Background.h"
#include "app/views/battle/BattleBackgroundLayout.h"
#include "app/views/battle/BattleFraming.h"
#include "app/views/battle/BattleHeroPanelView.h"
#include "app/views/battle/BattleHeroSwitchPanelView.h"
#include "app/views/battle/BattleHud.h"
#include "app/views/battle/BattlePauseView.h"
#include "app/views/battle/BattleSettlement.h"
#include "app/views/battle/BattleTables.h"
#include "app/views/battle/GuideValues.h"
#include "base/Log.h"
#include "base/Random.h"
#include "battle/BattleLoop.h"
#include "battle/BattleUnitBase.h"
#include "battle/FightCore.h"
#include "engine/Director.h"
#include "engine/audio/AudioEngine.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Text.h"
#include "platform/Settings.h"
#include "tables/HeroCatalog.h"
#include "tables/content/ContentTables.h"

namespace hm {

HM_REGISTER_SCREEN(battleView);

namespace {

constexpr const char* kBattleMusic = "music/bgm/battle.wav";
constexpr size_t kSkipFrom = 9;  // the stored opening's entry that follows the battle's dialogues
constexpr int kLoadingZ = 5000;

// Battle types whose auto switch is the player's own, kept for the role.
bool autoFromSettings(BattleType type) {
  // Let through ahead of the arena test, so the answer for this type does not depend on it.
  if (type == BattleType::GladiatorChallengeNPC) return true;
  return !BattleConfig::isArenaLike(type) && type != BattleType::Nav &&
         type != BattleType::RandomNPCNew;
}

// Stage types show the loot counter and the wave label.
bool showsLoot(BattleType type) {
  return autoFromSettings(type) && type != BattleType::GladiatorChallengeNPC;
}

bool bossType(BattleType type) {
  return type == BattleType::BossFixed || type == BattleType::BossGuildBoss;
}

}  // namespace

battleView::battleView() = default;
battleView::~battleView() = default;

void battleView::onCreate() {
  // onExit and tick ask this watch before they touch the app, which may have gone by then.
  appAlive_ = LifetimeWatch(app().lifetime());
  createUILayer("battle/battleView");
  hud_ = std::make_unique<BattleHud>(*this);
  hud_->layOutForStart();
  road_ = widget("pnl_road");
  roadParent_ = widget("roadParentPanel");
  // Stays hidden until initButtons knows whether this is the tutorial fight.
  widget("btnSkip")->setVisible(false);
}

void battleView::update(const Value& data) {
  // Only the first record with content starts a fight; later updates are ignored.
  if (started_ || !data.isRecord() || data.empty()) return;
  start({}, BattleStartData(data));
}

battleView* battleView::start(std::string returnScene, BattleStartData data) {
  // An empty name keeps the current one, and onClose goes to the main view if none was ever given.
  if (!returnScene.empty()) returnScene_ = std::move(returnScene);
  started_ = true;
  start_ = std::move(data);
  replay_ = start_;  // a deep copy, taken before anything consumes the tutorial pauses
  for (const Value& frame : start_.retval()["pause"].items()) pauses_.push_back(frame.toInt());
  onUpdate([this](double dt) { tick(dt); });
  return this;
}

battleView* battleView::stop() {
  stopped_ = true;
  return this;
}

void battleView::onEnter() {
  ViewBase::onEnter();
  if (AudioEngine::exists() && app().soundOn(SoundKind::Music)) {
    AudioEngine::instance().playMusic(kBattleMusic, true);
  }
  // The view can be entered more than once, but the fight is set up a single time. Waiting a frame
  // lets a start() that follows the entry still supply the data.
  if (!setUpDone_) {
    setUpDone_ = true;
    nextFrame([this] { setUp(); });
  }
}

void battleView::onExit() {
  // Dropped first, also when the app has gone, so that no event calls into a view that has left.
  fightListeners_.reset();
  if (!appAlive_.alive()) return ViewBase::onExit();
  // dungeonKey_ is filled only for a floor whose dialogues were prepared. Writing the mark makes
  // prepareDungeon skip them next time; with a result other than 1 they come again.
  if (!dungeonKey_.empty() && dungeonResult_ == 1) {
    app().settings().setString(dungeonKey_, "1");
    (void)app().settings().flush();
  }
  ViewBase::onExit();
}

// One switch per role: role 42 uses battle_auto_42.
std::string battleView::autoKey() const {
  return "battle_auto_" + std::to_string(role().getGUID());
}

// The most specific name wins: floor, then region, then the name in the start data, then the given
// fallback.
std::string battleView::mapNameFor(const std::string& floor, const std::string& region,
                                   const std::string& startName, const std::string& none) {
  if (!floor.empty()) return floor;
  if (!region.empty()) return region;
  if (!startName.empty()) return startName;
  return none;
}

// ---- Set-up ----

void battleView::setUp() {
  if (!start_.present() || !start_.hasRetval()) {
    // Opened with no fight it waits for one; a fight started without its record would leave
    // the player on a stage with no way out.
    if (started_) failSetUp("the fight has no record");
    return;
  }
  type_ = start_.type();
  if (!type_) return failSetUp("unknown battle type " + start_.value()["type"].text());
  BattleConfig config;
  config.PAUSE_BUTTON_ENABLED = true;
  config.setType(*type_, start_.retval()["config"]);
  if (autoFromSettings(*type_)) {
    // Has to follow setType, so that the player's stored choice replaces what the type's rules put
    // there. It is off until the player has switched it on.
    config.AUTO = app().settings().getBool(autoKey(), false);
    config.AUTO_BUTTON_ENABLED = true;
  }
  switch (*type_) {
    case BattleType::Arena:
    case BattleType::Rob:
    case BattleType::Castle:
    case BattleType::PlayerBattle:
    case BattleType::GladiatorChallengePlayer:
    case BattleType::GladiatorChallengeNPC:
    case BattleType::Hall:
      layoutName_ = "map_arena";
      break;
    case BattleType::Nav:
      layoutName_ = "map_3";
      break;
    case BattleType::BossFixed:
      layoutName_ = "map_dragon";
      break;
    case BattleType::BossGuildBoss:
      layoutName_ = "map_gb";
      break;
    case BattleType::Tower:
      layoutName_ = "map_tower";
      break;
    default:
      layoutName_ = MapLoader::nameOfBackground(start_.retval()["background"]);
      if (layoutName_.empty()) {
        // A number that names no backdrop draws the first one rather than none.
        logWarning("battleView", "no backdrop for background " +
                                     describe(start_.retval()["background"]) + "; map_1 used");
        layoutName_ = "map_1";
      }
      break;
  }
  // Comes before initUI, whose map line uses the floor name found here, and before createFight,
  // which reads the dialogues from the record this extends.
  if (autoFromSettings(*type_)) prepareDungeon(config);
  initUI(config);
  // The switch panels need the running fight, so they are built only when it exists.
  if (!createFight(config)) return;
  initSwitchPanel();
}

// A dungeon floor fought for the first time brings its dialogues.
void battleView::prepareDungeon(BattleConfig& /*config*/) {
  const Value& retval = start_.retval();
  if (!retval["instance_id"].present()) return;
  const auto& data = role().data();
  if (!data.content) return;
  const MapTables& maps = data.content->maps();
  const int instance = retval["instance_id"].toInt();
  const int floor = retval["ceng"].toInt();
  // Looked up before the check for the stored mark, so a floor already won still shows its name.
  if (const DungeonLevelRow* row = maps.dungeonLevel(instance, floor)) floorName_ = row->name;
  // Role 42 on map 7 of catalog 2 gives map_42_2_7.
  const std::string key = "map_" + std::to_string(role().getGUID()) + "_" +
                          std::to_string(start_.catalog()) + "_" + std::to_string(start_.mapid());
  if (!app().settings().getString(key).empty()) return;
  const std::vector<DungeonLevelRow>* rows = maps.dungeon(instance);
  if (!rows) return;
  const auto first = std::find_if(rows->begin(), rows->end(),
                                  [floor](const DungeonLevelRow& r) { return r.sort == floor; });
  if (first == rows->end()) return;
  // A floor without dialogues leaves dungeonKey_ empty, so onExit stores nothing for it.
  if (first->waves.empty() && first->endBattle.empty()) return;
  Value waves = Value::list();
  for (const DungeonWave& wave : first->waves) {
    waves.push(Value{{"wave", wave.wave}, {"list", guideStepsValue(wave.list)}});
  }
  Value dialogue{{"waves", std::move(waves)}};
  if (!first->endBattle.empty()) {
    dialogue.set("endBattle", guideStepsValue(first->endBattle));
    // The closing steps are also kept outside the record in the form the guide takes; tick shows
    // them after a win.
    pendingEndDialogue_ = Value::list(
        {Value{{"viewName", "NavHelpView"}, {"dialogue", guideStepsValue(first->endBattle)}}});
  }
  start_.mutableRetval().set("dialogue", std::move(dialogue));
  // Set last, so each early return above leaves the floor unmarked.
  dungeonKey_ = key;
}

void battleView::initUI(const BattleConfig& config) {
  initButtons(config);
  const auto [left, right] = getPlayer();
  hud_->showOwners(left, right);
  initBackgrounds(config);
  hud_->showLoot(showsLoot(*type_));
  hud_->showBossBar(bossType(*type_));
  auto& guide = app().sharedProxy<NavHelpProxy>();
  // The guide pauses and resumes the fight by name; both handlers end with fightListeners_ on
  // exit.
  guide.events().onNamed(fightListeners_, "BATTLE_VIEW_PAUSE",
                         [this](const NamedEvent&) { doPause(); });
  guide.events().onNamed(fightListeners_, "BATTLE_VIEW_RESUME",
                         [this](const NamedEvent&) { doResume(); });
}

void battleView::initButtons(const BattleConfig& config) {
  const bool tutorial = *type_ == BattleType::Nav;
  // The opening fight is played before a role exists: there is no hub to leave for yet.
  widget("btnClose")->setVisible(!tutorial);
  onTap("btnClose", [this] {
    if (type_ == BattleType::Nav) return;
    app().enterScene("mainView");
  });
  onTap("btnPause", [this] {
    FightCore* f = fight();
    // Read at the moment of the tap, from the fight's own config rather than the copy given here.
    if (f && !f->config().PAUSE_BUTTON_ENABLED) return;
    // A second tap while paused resumes instead of opening another pause window.
    if (paused_) return doResume();
    doPause();
    if (auto* pause = dynamic_cast<BattlePauseView*>(app().showModal("BattlePauseView"))) {
      pause->setBattle(*this);
    }
  });
  CheckBox& automatic = hud_->autoButton();
  if (config.AUTO_BUTTON_ENABLED) {
    automatic.setTouchEnabled(true);
    hud_->lock().setVisible(false);
    automatic.setSelected(config.AUTO);
    automatic.onChanged([this](bool on) {
      // Changes the running fight at once; the setting below serves the next one. Without a fight
      // only the setting changes.
      if (FightCore* f = fight()) f->config().AUTO = on;
      app().settings().setBool(autoKey(), on);
      (void)app().settings().flush();
    });
    if (!config.hasMapName) {
      hud_->showMapLine(false);
    } else {
      hud_->showMapLine(true);
      std::string region;
      const auto& data = role().data();
      if (data.content && start_.hasCatalog()) {
        if (const MapCatalogRow* row = data.content->maps().region(start_.catalog()))
          region = row->name;
      }
      hud_->setMapName(
          mapNameFor(floorName_, region, start_.mapName(), texts().tip("MAP_NO_NAME")));
    }
  } else {
    // A locked switch always shows as on and takes no touch, whatever config.AUTO says.
    automatic.setTouchEnabled(false);
    hud_->lock().setVisible(true);
    automatic.setSelected(true);
    hud_->showMapLine(false);
  }
  widget("btnSkip")->setVisible(tutorial);
  onTap("btnSkip", [this] { skipTutorial(); });
}

void battleView::initBackgrounds(const BattleConfig& config) {
  Result<BattleBackgroundLayout> layout =
      MapLoader::load(layoutName_, Director::instance().paths());
  // Without a layout the fight goes on with no backdrop, and window changes are not followed.
  if (!layout) {
    logError("battleView", layout.error());
    return;
  }
  backdrop_ = std::move(*layout);
  fightWidth_ = config.screenWidth;
  cameraTravel_ = config.initialOffset;
  // Needs the fight's width and the camera's first offset, both set just above.
  buildBackgrounds();
  Director::instance().events().on<VisibleAreaChanged>(
      fightListeners_, [this](const VisibleAreaChanged&) { followWindow(); });
}

// The layers for the window as it is now, moved as far as the camera has travelled; the road
// of the fight stands in the window's middle.
void battleView::buildBackgrounds() {
  const Size screen = Director::instance().visibleSize();
  // Half of the spare width goes on each side: a window of 1400 around a fight of 1000 gives 200.
  // A narrower window gives 0, not a negative margin.
  margin_ = std::max(0.0, (screen.width - fightWidth_) / 2);
  // The old Background objects were built on the nodes removed below, so they go first.
  backgrounds_.clear();
  Widget* back = widget("bgPanel");
  Widget* front = widget("frontPanel");
  for (Widget* panel : {back, front}) panel->removeAllChildren();
  for (const BackgroundLayer& layer : backdrop_->layers) {
    Node* node = (layer.inFront() ? front : back)->add<Node>();
    node->setPosition({static_cast<float>(margin_), 0});
    backgrounds_.push_back(std::make_unique<Background>(*node, layer.ratio, &layer, screen));
    // A new layer stands at the start of the road; one tick with the whole travel brings it to
    // where the camera is.
    backgrounds_.back()->tick(0, cameraTravel_);
  }
  // Resetting x drops the travel the road already carries, so that the tick below does not add it
  // twice.
  road_->setPosition({static_cast<float>(margin_), road_->position().y});
  // The road is a Background even without a picture, because moveCamera shifts it through this
  // list.
  backgrounds_.push_back(std::make_unique<Background>(
      *road_, 1, backdrop_->hasRoad ? &backdrop_->road : nullptr, screen));
  backgrounds_.back()->tick(0, cameraTravel_);
}

// A resized window gets its backdrop built anew for its width, as every other screen lays
// itself out again; the fight and the camera's place on the road stay as they were.
void battleView::followWindow() {
  if (!backdrop_) return;
  buildBackgrounds();
  // A resize can come before the stage has been created.
  if (stage_) stage_->setScreen(Director::instance().visibleSize());
}

bool battleView::createFight(const BattleConfig& given) {
  BattleConfig config = given;
  Result<BattleBackgroundLayout> layout =
      MapLoader::load(layoutName_, Director::instance().paths());
  // A layout that fails to load leaves the ground line of the config as it was.
  if (layout) config.ground = layout->groundLine();
  Result<BattleRecord> record = BattleRecord::fromValue(start_.retval());
  if (!record) {
    failSetUp(record.error());
    return false;
  }
  heroes_ = BattleTables::heroes(role().data());
  if (!heroes_) {
    failSetUp("the hero tables are not loaded");
    return false;
  }
  // A numeric seed in the record is used as it stands, so the same record starts from the same
  // seed; otherwise one is drawn.
  const uint64_t seed = start_.retval()["seed"].isNumeric()
                            ? static_cast<uint64_t>(start_.retval()["seed"].integer())
                            : app().random().next();
  // Created before the fight, which takes it as its presenter; attach then gives the stage the
  // fight in return.
  stage_ = std::make_unique<BattleStage>(*road_, *roadParent_, *this, texts(), seed ^ 0x5ce7e,
                                         Director::instance().visibleSize());
  BattleSetup setup;
  setup.catalog = heroes_.get();
  setup.config = config;
  setup.seed = seed;
  setup.presenter = stage_.get();
  Result<std::unique_ptr<FightCore>> fight = FightCore::create(*record, setup);
  if (!fight) {
    failSetUp(fight.error());
    return false;
  }
  // Has to come before the move below, which empties the pointer. The fight itself keeps its
  // address when its owner changes, so references to it stay valid.
  stage_->attach(**fight);
  hud_->setClock(config.MAX_FRAME, 0);
  loop_ = std::make_unique<BattleLoop>(std::move(*fight));
  settlement_ = std::make_unique<BattleSettlement>(*this);
  return true;
}

void battleView::initSwitchPanel() {
  Widget* strip = widget("switchHeroPanel");
  // Slots count from 1, as the panel names do; doSwitchHero relies on this order.
  for (int slot = 1; slot <= 3; ++slot) {
    Widget* panel = strip->find<Widget>("switchPanel" + std::to_string(slot));
    auto view = std::make_unique<BattleHeroSwitchPanelView>(app(), *panel, slot, loop_->fight());
    view->events().on<HeroSwitch>(fightListeners_, [this](const HeroSwitch& request) {
      // The request is queued in the loop instead of changing the fight in the middle of a tap.
      if (loop_) loop_->queueSwitch(request.index);
    });
    switchPanels_.push_back(std::move(view));
  }
}

void battleView::failSetUp(const std::string& why) {
  logError("battleView", "the fight cannot be set up: " + why);
  app().showTips(texts().msg("BATTLE_DATA_ERROR"));
  // Stops the ticks before leaving, since changing the scene may not take this view away at once.
  stop();
  start_.setGoon(true);
  onClose();
}

// ---- Frames ----

FightCore* battleView::fight() const {
  return loop_ ? &loop_->fight() : nullptr;
}

int battleView::frames() const {
  return loop_ ? loop_->frame() : 0;
}

void battleView::tick(double dt) {
  // loop_ is null until createFight has succeeded, so frames before that do nothing.
  if (stopped_ || !loop_ || !appAlive_.alive()) return;
  FightCore& f = loop_->fight();
  // While loading, the loop and stage advance but the outcome, clock and camera are left alone.
  if (!f.isLoadCompleted()) {
    loop_->step();
    stage_->sync();
    return;
  }
  // Asked before the step, so the verdict is on the state the previous frame left.
  const auto [decided, outcome] = f.checkDie();
  const int maxFrame = f.config().MAX_FRAME;
  // A pause holds only an open fight; one that is decided or out of frames goes on to its end
  // below.
  if (paused_ && !decided && loop_->frame() < maxFrame) {
    loop_->step();
    stage_->sync();
    return;
  }
  for (auto& panel : switchPanels_) panel->tick(dt);
  auto& guide = app().sharedProxy<NavHelpProxy>();
  // Only the front entry is compared, and only for equality, so the frame numbers have to be in
  // rising order: an entry already passed would block those behind it.
  if (!pauses_.empty() && loop_->frame() == pauses_.front()) {
    pauses_.pop_front();
    guide.showViewForBattle();
  }
  if (decided || loop_->frame() >= maxFrame) {
    // The closing dialogue delays the settlement. It is cleared before being shown, so a later
    // tick goes on to settle instead of showing it again.
    if (decided && outcome == BattleOutcome::Win && pendingEndDialogue_.present() &&
        tutorialShows(pendingEndDialogue_)) {
      guide.setData(pendingEndDialogue_);
      pendingEndDialogue_ = Value();
      guide.showViewForBattle();
      return;
    }
    // Stopping first keeps the next tick from settling a second time.
    stop();
    // Running out of frames without a decision counts as a loss.
    settlement_->settle(decided ? outcome : BattleOutcome::Lose);
    return;
  }
  // A tutorial pause met above holds the frames from the next tick on; this one finishes.
  loop_->step(/*holdWhenPaused=*/false);
  hud_->setClock(maxFrame, loop_->frame());
  // The fight's own camera step goes first, because frameUnits measures where the units stand
  // after it.
  moveCamera(f.camera().lastStep());
  frameUnits();
  stage_->sync();
}

// Slides the road so that the units standing in their places show whole; units still
// walking in come from beyond the edges and are left to do so.
void battleView::frameUnits() {
  // No correction is measured while the stage zooms or shakes.
  if (stage_->zooming() || stage_->shaking()) return;
  float left = 0;
  float right = 0;
  bool any = false;
  const float width = Director::instance().visibleSize().width;
  for (const auto& unit : loop_->fight().units()) {
    if (!unit->isVisible() || unit->isInBackup() || unit->isMoveToBattle() || unit->isDie()) {
      continue;
    }
    // World coordinates include the road's present shift, so this is the place in the window.
    const float x = road_->toWorld({static_cast<float>(unit->getPositionX()), 0}).x;
    if (!framing_.framed(*unit, x, width)) continue;
    // The first unit sets both ends; starting from 0 would stretch the span to the window's edge.
    left = any ? std::min(left, x) : x;
    right = any ? std::max(right, x) : x;
    any = true;
  }
  if (!any) return;
  const float slide = BattleFraming::wanted(left, right, width);
  // follow receives the total offset wanted, not just the missing part. Its result is negated
  // because the camera travels against the road's slide.
  moveCamera(-framing_.follow(framing_.offset() + slide));
}

void battleView::moveCamera(double step) {
  if (step == 0) return;
  // Summed along with each step, as buildBackgrounds replays the total on new layers.
  cameraTravel_ += step;
  for (auto& background : backgrounds_) background->tick(0, step);
}

void battleView::doPause() {
  paused_ = true;
  if (loop_) loop_->setPaused(true);
}

void battleView::doResume() {
  paused_ = false;
  if (loop_) loop_->setPaused(false);
}

std::pair<Value, Value> battleView::getPlayer() const {
  if (!start_.hasRetval()) return {Value(), Value()};  // not {}: clang 14 rejects it here
  const Value& retval = start_.retval();
  // The owners are read from the first entry of each list, the attacking side on the left.
  return {retval["attacks"]["list"][0]["info"], retval["defences"]["list"][0]["info"]};
}

void battleView::skipTutorial() {
  const auto& data = role().data();
  if (!data.content) return;
  const std::vector<GuideEntry>& opening = data.content->guides().opening();
  Value rest = Value::list();
  // An opening with no more than kSkipFrom entries leaves an empty list.
  for (size_t i = kSkipFrom; i < opening.size(); ++i) rest.push(guideEntryValue(opening[i]));
  if (FightCore* f = fight()) f->pause();
  auto& guide = app().sharedProxy<NavHelpProxy>();
  guide.setData(std::move(rest));
  guide.showNext();
}

void battleView::playStartAnimation() {
  hud_->playStartAnimation();
}

void battleView::playEndAnimation() {
  hud_->playEndAnimation();
  app().announceGuideEvent("NAV_HELP_CLOSE");
}

void battleView::onClose(bool levelUpShown) {
  auto& helper = app().sharedProxy<TeamLevelUpHelper>();
  if (helper.pending()) {
    WeakNode<ViewBase> self(this);
    // The level-up view comes first and calls back here with true, which marks the start data
    // before leaving. The weak reference covers a battle view destroyed in the meantime.
    helper.showView([self] {
      if (auto* battle = static_cast<battleView*>(self.get())) battle->onClose(true);
    });
    return;
  }
  if (levelUpShown) start_.setLevelUp();
  // The next scene receives the start data with the marks set on it, such as the one from
  // failSetUp.
  app().enterScene(returnScene_.empty() ? "mainView" : returnScene_, start_.value());
}

// ---- What the stage asks ----

void battleView::loadingProgress(int loaded, int total) {
  // Only a report of 0 loaded opens the screen; later reports just update its text.
  if (loaded == 0 && !loading_) {
    loading_ =
        app().showModal("LoadingLongView", {}, {.opacity = kOpaqueBackdrop, .zorder = kLoadingZ});
  }
  if (auto* screen = dynamic_cast<ProgressScreen*>(loading_.get())) {
    // 3 of 6 gives 50; with nothing to load it is 100, which also avoids dividing by zero.
    const int percent = total > 0 ? loaded * 100 / total : 100;
    // The same count and percentage as the initial loading's, e.g. "3/6    50%".
    screen->setText(percent, texts().tip("LOADING") + std::to_string(loaded) + "/" +
                                 std::to_string(total) + "    " + std::to_string(percent) + "%");
  }
}

void battleView::loadingDone() {
  if (ViewBase* screen = loading_.get()) screen->close();
  loading_.reset();
  // The opening animation waits for the loading to end.
  playStartAnimation();
}

void battleView::setWaves(int wave, int total) {
  hud_->setWaves(wave, total);
}

void battleView::addGold(double amount) {
  gold_ += amount;
  hud_->setGold(gold_);
}

std::optional<Vec2> battleView::lootCounterPoint() const {
  const Widget* loot = optionalWidget("lootsPanel");
  // No point is given while the counter or a parent of it is hidden.
  if (!loot || !loot->visibleInTree()) return std::nullopt;
  return hud_->lootPoint();
}

void battleView::doSwitchHero(int slot) {
  // Slots outside 1 to the number of panels are ignored, which includes calls before the panels
  // exist.
  if (slot >= 1 && static_cast<size_t>(slot) <= switchPanels_.size()) {
    switchPanels_[static_cast<size_t>(slot) - 1]->switchHeroes();
  }
}

std::optional<Vec2> battleView::heroPanelPoint(const BattleUnitBase& unit) const {
  for (const auto& panel : switchPanels_) {
    for (BattleHeroPanelView* portrait : {&panel->front(), &panel->backup()}) {
      // Compared by address, so it has to be the very unit the portrait holds, on the field or in
      // the backup.
      if (portrait->hero() != &unit) continue;
      const ImageView* view = portrait->getView();
      return view->toWorld({view->contentSize().width / 2, view->contentSize().height / 2});
    }
  }
  return std::nullopt;
}

// The tutorial's overlay draws the dialogues; a build without it plays the fight on.
bool battleView::tutorialShows(const Value& entries) const {
  for (const Value& entry : entries.items()) {
    const std::string view = entry["viewName"].text();
    // One missing screen rejects the whole list; entries that name no screen pass.
    if (!view.empty() && !ScreenRegistry::find(view)) {
      logWarning("battleView", "no screen " + view + " for the tutorial's dialogue");
      return false;
    }
  }
  return true;
}

void battleView::waveDialogue(const Value& entries) {
  // A refused dialogue leaves the guide's data as it was.
  if (!tutorialShows(entries)) return;
  auto& guide = app().sharedProxy<NavHelpProxy>();
  guide.setData(entries);
  guide.showViewForBattle();
}

ProgressBar* battleView::bossBar() {
  return hud_->bossBar();
}

Text* battleView::bossLabel() {
  return hud_->bossLabel();
}

Node* battleView::overlayLayer() {
  return this;
}

bool battleView::effectsOn() const {
  return app().soundOn(SoundKind::Effects);
}

double battleView::heroExpForLevel(int level) const {
  const auto& data = role().data();
  // 0 stands for no known cost; VictoryWalk then shows a full bar and gains no further level.
  if (!data.content || level < 1) return 0;
  const std::vector<ExpRow>& rows = data.content->profile().exps();
  // Level 1 is row 0, and levels beyond the table give 0.
  return static_cast<size_t>(level) <= rows.size() ? rows[static_cast<size_t>(level) - 1].hero : 0;
}

float battleView::fieldTop() const {
  return hud_->fieldTop();
}

std::string battleView::expLabel() const {
  return texts().tip("LABEL_EXP");
}

}  // namespace hm
