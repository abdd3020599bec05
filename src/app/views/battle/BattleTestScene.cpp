/*
 * Runs a small battle around one chosen hero, so that buttons can make it attack, rush or cast.
 * Creation loads the tables and the hero list; the first frame after entering builds the stage and
 * the fight from a fixed JSON fight text with the hero's id put in. From then on the update
 * callback loads sprites until the fight is ready, steps the fight, and lets the stage follow.
 * Until the fight exists, updates and hero buttons do nothing.
 */
#include "app/views/battle/BattleTestScene.h"

#include <algorithm>
#include <cmath>

#include "app/frame/AppBase.h"
#include "app/models/Role.h"
#include "app/views/battle/Background.h"
#include "app/views/battle/BattleArt.h"
#include "app/views/battle/BattleBackgroundLayout.h"
#include "app/views/battle/BattleTables.h"
#include "base/Json.h"
#include "base/Log.h"
#include "battle/BattleRecord.h"
#include "battle/FightCore.h"
#include "battle/Player.h"
#include "battle/Soldier.h"
#include "battle/Troop.h"
#include "engine/Director.h"
#include "engine/actions/Action.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "tables/HeroCatalog.h"

namespace hm {

namespace {

constexpr const char* kBackdrop = "map_4";
constexpr double kFrameSeconds = 1.0 / 30;
constexpr float kCellWidth = 100;
constexpr float kStripHeight = 94;
constexpr double kSwayDistance = 200;

// The levels a record asks for, where the hero's row has those skills.
void fitSkills(Value& unit, const HeroCatalog& tables) {
  const HeroRow* row = tables.hero(unit["id"].toInt());
  if (!row) return;
  Value skills = Value::list();
  for (int slot = 0; slot < 6; ++slot) {
    const SkillRow* skill = row->slot(slot);
    const int wanted = unit["skills"][static_cast<size_t>(slot)].toInt();
    skills.push(skill ? std::min(wanted, skill->levelCount()) : 0);
  }
  unit.set("skills", std::move(skills));
}

}  // namespace

BattleTestScene::BattleTestScene() = default;
BattleTestScene::~BattleTestScene() = default;

// Indices count from 1 and run round: of 5 heroes, 0 gives 5 and 6 gives 1. A count of zero has no
// valid index, so callers check for an empty list first.
int BattleTestScene::wrapIndex(int index, size_t count) {
  const int n = static_cast<int>(count);
  if (index <= 0) return n;
  if (index > n) return 1;
  return index;
}

// Keeps the given order and drops ids without a hero row, so an index into the result can differ
// from one into the input.
std::vector<int> BattleTestScene::present(const std::vector<int>& ids, const HeroCatalog& tables) {
  std::vector<int> out;
  for (int id : ids) {
    if (tables.hero(id)) out.push_back(id);
  }
  return out;
}

void BattleTestScene::onCreate() {
  appAlive_ = LifetimeWatch(app().lifetime());
  createUILayer(layout());
  road_ = widget("pnl_road");
  tables_ = BattleTables::heroes(role().data());
  if (tables_) heroes_ = present(testHeroes(), *tables_);
}

// May be called again: the index and motion are replaced, but the update callback is registered
// only once, or the fight would step twice per update.
BattleTestScene* BattleTestScene::start(int index, std::optional<SkillMotion> motion) {
  index_ = index;
  motion_ = motion;
  if (!started_) {
    started_ = true;
    onUpdate([this](double dt) { tick(dt); });
  }
  return this;
}

int BattleTestScene::heroId() const {
  if (heroes_.empty()) return 0;
  return heroes_[static_cast<size_t>(wrapIndex(index_, heroes_.size()) - 1)];
}

void BattleTestScene::onEnter() {
  ViewBase::onEnter();
  if (!setUp_) {
    // Entering the scene again must not build a second fight.
    setUp_ = true;
    nextFrame([this] { setUp(); });
  }
}

void BattleTestScene::setUp() {
  if (!tables_ || heroes_.empty()) return;
  // Brings the index into range here because the strip's scroll position uses it directly.
  index_ = wrapIndex(index_, heroes_.size());
  Result<Value> decoded = parseJson(fightText());
  if (!decoded) return logError("BattleTestScene", "the test fight: " + decoded.error());
  Value retval = (*decoded)["retval"];
  // The hero under test takes the place of the first unit in the first attacking group; its id
  // must be set before the skills are fitted, since the fitting looks up the row by id.
  Value& first = retval.at("attacks").at("list").mutableItems()[0].at("list").mutableItems()[0];
  first.set("id", heroId());
  for (const char* side : {"attacks", "defences"}) {
    for (Value& unit : retval.at(side).at("list").mutableItems()[0].at("list").mutableItems()) {
      fitSkills(unit, *tables_);
    }
  }
  wireButtons();
  buildStrip();
  // The engine's debug mode: units stand where the fight puts them and choose their casts
  // without casting them, so that only the buttons make the hero under test act.
  BattleConfig config;
  config.DEBUG = true;
  config.ground = {{0, 0}, {1920, 0}};
  // A backdrop that fails to load only leaves out the layers behind the road; the fight is built
  // all the same.
  Result<BattleBackgroundLayout> backdrop =
      MapLoader::load(kBackdrop, Director::instance().paths());
  const Size screen = Director::instance().visibleSize();
  if (backdrop) {
    Widget* back = widget("bgPanel");
    for (const BackgroundLayer& layer : backdrop->layers) {
      backgrounds_.push_back(
          std::make_unique<Background>(*back->add<Node>(), layer.ratio, &layer, screen));
    }
  }
  backgrounds_.push_back(std::make_unique<Background>(*road_, 1, nullptr, screen));
  // Starts the view in the middle of the arena: an arena 1000 wider than the screen moves the
  // layers by a step of 500.
  advanceBackgrounds((config.arenaWidth - config.screenWidth) / 2);
  Result<BattleRecord> record = BattleRecord::fromValue(retval);
  // Returning here or below leaves the fight unset, which keeps the update callback and the hero
  // buttons idle.
  if (!record) return logError("BattleTestScene", record.error());
  // The stage comes first because the fight takes its presenter at creation; the stage learns of
  // the fight only through attach. The fight is given bare pointers to the stage and the tables,
  // so both must outlive its use of them.
  stage_ = std::make_unique<BattleStage>(*road_, *widget("roadParentPanel"), *this, texts(),
                                         app().random().next(), screen);
  BattleSetup setup;
  setup.catalog = tables_.get();
  setup.config = config;
  setup.seed = app().random().next();
  setup.presenter = stage_.get();
  Result<std::unique_ptr<FightCore>> made = FightCore::create(*record, setup);
  if (!made) return logError("BattleTestScene", made.error());
  fight_ = std::move(*made);
  stage_->attach(*fight_);
  if (const HeroRow* row = tables_->hero(heroId()))
    widget<Text>("lblName")->setText(row->getName());
  showMotion();
}

void BattleTestScene::buildStrip() {
  auto* strip = widget<ScrollView>("svHeroList");
  strip->setBarVisible(false);
  const float count = static_cast<float>(heroes_.size());
  strip->setInnerSize({kCellWidth * count, kStripHeight});
  for (size_t i = 0; i < heroes_.size(); ++i) {
    const HeroRow* row = tables_->hero(heroes_[i]);
    const std::string picture = BattleArt::portrait(row ? row->getSkin() : "");
    auto face = std::make_unique<ImageView>(
        BattleArt::hasPicture(picture) ? picture : "images/head/unknown.png");
    face->setContentSize({84, 84});
    face->setStretch(true);
    face->setAnchor({0.5f, 0.5f});
    // Centres the face in its cell: the third one, i = 2, lies at x 250.
    face->setPosition({static_cast<float>(i) * kCellWidth + 50, 47});
    face->setTag(static_cast<int>(i) + 1);
    const int pick = static_cast<int>(i) + 1;
    face->onTap([this, pick] {
      stop();
      restart(pick);
    });
    strip->content().addChild(std::move(face));
  }
  // Scrolls by the share of heroes before the chosen one: hero 3 of 10 gives 20 percent.
  strip->scrollToPercentHorizontal(count > 0 ? static_cast<float>(index_ - 1) / count * 100 : 0,
                                   0.3);
  widget("lblName")->onTap([this] {
    stop();
    restart(index_);
  });
}

// Without a motion the controls keep what the layout gave them; an absent shake or zoom clears its
// box but leaves its number fields alone.
void BattleTestScene::showMotion() {
  if (!motion_) return;
  const SkillMotion& m = *motion_;
  widget<CheckBox>("cbShakeOpen")->setSelected(m.shake.has_value());
  if (m.shake) {
    widget<TextField>("tfShakeFrame")->setText(std::to_string(m.shake->frame));
    widget<TextField>("tfShakeStrength")->setText(std::to_string(m.shake->strength));
  }
  widget<CheckBox>("cbZoomOpen")->setSelected(m.zoom.has_value());
  if (m.zoom) {
    widget<TextField>("tfZoomIn")->setText(std::to_string(m.zoom->in));
    widget<TextField>("tfZoomDelay")->setText(std::to_string(m.zoom->hold));
    widget<TextField>("tfZoomOut")->setText(std::to_string(m.zoom->out));
  }
  widget<CheckBox>("cbDarkOpen")->setSelected(m.dark);
  widget<CheckBox>("cbBBOpen")->setSelected(m.bb != 0);
  widget<CheckBox>("cbJump")->setSelected(m.bb != 0);
}

void BattleTestScene::wireButtons() {
  // The hero is looked up at each tap, not when wiring, because the buttons are wired before the
  // fight is made. The name is used only during the call, so a temporary string will do.
  const auto on = [this](const char* name, std::function<void(Soldier&)> fn) {
    widget(name)->onTap([this, fn = std::move(fn)] {
      if (Soldier* hero = mainHero()) fn(*hero);
    });
  };
  on("btn_attack", [](Soldier& hero) { hero.test_attack(); });
  on("btn_rush", [](Soldier& hero) { hero.rush(true); });
  on("btn_out", [](Soldier& hero) { hero.test_out(); });
  for (int i = 1; i <= 4; ++i) {
    on(("btn_skill" + std::to_string(i)).c_str(), [i](Soldier& hero) { hero.test_skill(i); });
  }
  on("btn_skill5", [](Soldier& hero) { hero.test_skill5(); });
  widget("btn_win")->onTap([this] {
    // Goes straight to the sprite, so the cheer is shown without the fight being told of a win.
    if (SoldierSprite* sprite = mainSprite()) sprite->test_win(1, std::nullopt);
  });
}

Soldier* BattleTestScene::mainHero() const {
  // The cast also gives null when the fight's main hero is not a Soldier, so callers must test the
  // result.
  return fight_ ? dynamic_cast<Soldier*>(fight_->getMainHero()) : nullptr;
}

SoldierSprite* BattleTestScene::mainSprite() const {
  Soldier* hero = mainHero();
  return hero && stage_ ? stage_->spriteOf(*hero) : nullptr;
}

void BattleTestScene::advanceBackgrounds(double step) {
  for (auto& background : backgrounds_) background->tick(0, step);
}

void BattleTestScene::setPaused(bool paused) {
  // Remembered even without a fight, so that updates stay held once one exists.
  paused_ = paused;
  if (!fight_) return;
  paused ? fight_->pause() : fight_->resume();
}

// The real time passed is ignored: each fight step counts as a thirtieth of a second, so three
// steps advance the fight by 0.1 seconds.
void BattleTestScene::tick(double /*dt*/) {
  if (stopped_ || paused_ || !fight_ || !appAlive_.alive()) return;
  if (!fight_->isLoadCompleted()) {
    // One loading call per update, with the stage synced in between; fighting starts only in an
    // update that finds loading complete.
    fight_->loadSprite();
    stage_->sync();
    return;
  }
  if (fight_->checkDie().first) {
    // Whatever the outcome, the attacking side cheers; nothing follows.
    stopped_ = true;
    ended_ = true;
    fight_->showWin(1);
    return;
  }
  // Counts fight steps only, since loading, paused and finished updates return earlier.
  ++frames_;
  fight_->tick(kFrameSeconds, frames_);
  fight_->stepMotions();
  fight_->stepProjectiles();
  fight_->tickCooldowns();
  afterTick();
  // Comes last so that the pictures show where this step left the units and projectiles.
  stage_->sync();
}

// While a zoom holds, the sandbox's road swings 200 points right and back.
void BattleTestScene::zoomStarted(const ZoomSpec& zoom) {
  Widget* panel = widget("roadParentPanel");
  // Zoom times are in frames at 30 a second, and the hold is split into two equal swings: a hold
  // of 30 frames gives 0.5 seconds each way.
  const double half = zoom.hold / 60.0;
  const auto swing = [this](float from, float to) {
    return [this, from, to](Node&, float t) {
      // The action belongs to the panel, so the stage is tested at every step. The offset goes
      // through the stage's screen motion because the stage shakes and zooms this same panel.
      if (stage_) stage_->motion().setSway({(from + (to - from) * t), 0});
    };
  };
  const auto far = static_cast<float>(kSwayDistance);
  panel->runAction(sequence(delay(zoom.in / 30.0), easeOut(tween(half, swing(0, far)), 1),
                            easeOut(tween(half, swing(far, 0)), 1)));
}

}  // namespace hm
