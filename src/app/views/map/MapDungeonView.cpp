#include "app/views/map/MapDungeonView.h"

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <vector>

#include "app/models/RewardEntry.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/frame/Widgets.h"
#include "app/models/Config.h"
#include "app/models/Hero.h"
#include "app/models/Role.h"
#include "app/proxys/challenge/DoorProxy.h"
#include "app/proxys/guide/NavHelpProxy.h"
#include "app/proxys/heroes/FightLineUp.h"
#include "app/proxys/heroes/TroopProxy.h"
#include "app/proxys/map/MapProxy.h"
#include "app/views/battle/BattleStartData.h"
#include "app/views/battle/battleView.h"
#include "app/views/common/ItemIcon.h"
#include "app/views/guide/HintRoom.h"
#include "app/views/heroes/TroopView.h"
#include "app/views/map/StandReach.h"
#include "base/Format.h"
#include "base/Strings.h"
#include "engine/Director.h"
#include "engine/actions/Action.h"
#include "engine/render/TextureCache.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "tables/HeroCatalog.h"
#include "tables/HeroRow.h"
#include "tables/content/ContentTables.h"
#include "tables/content/DoorTable.h"

namespace hm {

HM_REGISTER_SCREEN(MapDungeonView);

namespace {

constexpr const char* kUnknownItem = "images/popup/icon_gear.png";
constexpr int kLineUp = FightLineUp::kMapLineUp;
constexpr float kLootGap = 10;
constexpr float kStartAlone = 410;  // the start button's place when there is no sweep
constexpr float kCheckpointY = 25;
constexpr float kDesignHeight = 640;
constexpr float kTroopHintY = 130;   // the hint bubble's bottom margin over the troop button
constexpr float kBattleHintY = 160;  // and over the start button
constexpr const char* kCheckpointRig = "map/checkpoint";
// The enemy row: the i-th of k stands at x = kEnemySpan * i / (k + 1) + kEnemyLeft, the odd
// ones lower and in front; the figures face the player's heroes.
constexpr float kEnemySpan = 300;
constexpr float kEnemyLeft = 20;
constexpr float kEnemyFrontY = 20;
constexpr float kEnemyBackY = 30;
constexpr float kEnemyRigScale = 1.2f;
constexpr float kEnemyScale = 0.6f;
constexpr float kEnemyMargin = 4;  // room kept between a figure and the picture's edge
constexpr float kSunkenDrop = 80;  // the one figure drawn from below its feet
constexpr const char* kSunkenSkin = "Desperate";
// Checkpoint places by the dungeon's stage count.
constexpr float kCheckpointX[3][3] = {{129, 0, 0}, {84, 174, 0}, {37, 129, 221}};

}  // namespace

void MapDungeonView::onCreate() {
  createUILayer("map/mapDungeonView");
  troops_ = app().createProxy<TroopProxy>();
  listen(troops_, [this](const TroopTempSaveSuccess&) {
    showLineUp();
    showHint();
  });
  listen(troops_, [this](const TroopViewClose&) { showHint(); });
  onTap("btnClose", [this] { close(); });
  onTap("btnStart", [this] { start(); });
  onTap("btnSweep10", [this] { sweep(); });
  // The editor saves through the dialog's own troop service, so the preview follows it.
  onTap("btnTroop", [this] {
    app().showModal<TroopView>({.proxy = troops_, .troopIdx = kLineUp}, {.parent = this});
  });
  onTap("btnHero", [this] {
    app().showModal("HerosView", Value{{"type", 1}}, {.deferred = true});
  });
  onTap("btnInn", [this] { app().showModal("InnView", Value::record()); });
  onTap("btnStorage", [this] { app().showModal("StorageView", {}, {.deferred = true}); });
}

void MapDungeonView::update(const Value& data) {
  Params params;
  params.recruit = data["bText"].text() == "recruit";
  params.timeDoor = data["bText"].text() == "TimeDoor";
  if (params.timeDoor && !door_) params.door = app().createProxy<DoorProxy>();
  if (!params.timeDoor && !proxy_) params.proxy = app().createProxy<MapProxy>();
  if (data["window"].present()) params.window = data["window"].text();
  params.windowList = data["window_list"];
  params.info = data["info"];
  params.catalog = data["catalog"].toInt();
  params.showCheckpoint = data["bShowCheckpoint"].truthy();
  update(params);
}

void MapDungeonView::update(const Params& params) {
  if (!proxy_ && params.proxy) {
    proxy_ = params.proxy;
    listen(proxy_, [this](const MapDungeonsStart& event) {
      auto* battle = static_cast<battleView*>(app().enterScene("battleView"));
      battle->start(window_, BattleStartData::make(BattleType::Dungeons, event.retval)
                                 .with("catalog", event.catalog)
                                 .with("mapid", event.mapid)
                                 .with("window_list", windowList_));
    });
    listen(proxy_, [this](const MapRecruitStart& event) {
      auto* battle = static_cast<battleView*>(app().enterScene("battleView"));
      battle->start(window_, BattleStartData::make(BattleType::Recruit, event.retval)
                                 .with("catalog", event.catalog)
                                 .with("mapid", event.mapid)
                                 .with("window_list", windowList_));
    });
    listen(proxy_, [this](const MapSweepDungeonsSuccess& event) {
      if (!event.retval.present()) return;
      if (ScreenRegistry::find("SweepView") == nullptr) {
        // A build without the sweep report still tells the player it is done.
        app().showTips(texts().tip("MAP_SWEEP_DONE"));
        return;
      }
      app().showModal("SweepView", Value{{"data", event.retval}},
                      {.opacity = {204, true, Color::black()}, .parent = this});
    });
  }
  if (!door_ && params.door) {
    door_ = params.door;
    // A time door's fight always returns to the hub, which reopens the door's levels.
    listen(door_, [this](const DoorCombatStartSuccess& event) {
      const Value& run = event.retval;
      auto* battle = static_cast<battleView*>(app().enterScene("battleView"));
      battle->start("mainView", BattleStartData::make(BattleType::TimeDoor, run)
                                    .with("door_id", run["door_id"])
                                    .with("sort", run["sort"])
                                    .with("window_list", windowList_)
                                    .with("mapName", widget<Text>("lblName")->text()));
    });
  }
  recruit_ = params.recruit;
  timeDoor_ = params.timeDoor;
  window_ = params.window;
  windowList_ = params.windowList.isList() ? params.windowList : Value::list();
  info_ = params.info;
  catalog_ = params.catalog;
  mapid_ = info_["mapid"].present() ? info_["mapid"].toInt() : info_["map_id"].toInt();
  showCheckpoint_ = params.showCheckpoint;
  pickStage();
  fillStage();
  showLineUp();
  showEnemies();
  showHint();
  showLoot();
  if (dungeon()) showCheckpoints();
}

// The overlay's hint waits for the next screen to open; a nameless opening lets it go.
void MapDungeonView::onModalClose() {
  app().announceGuideEvent("VIEW_OPEN");
  app().announceGuideEvent("MAP_DUNGEON_VIEW_CLOSE");
}

// Up to team level 10 the dialog points at what comes next: the troop button while the
// line-up it shows can take more of the heroes owned (a line-up never saved takes none),
// else the start button.
void MapDungeonView::showHint() {
  constexpr int64_t kHintedLevels = 10;
  if (role().getLevel() > kHintedLevels) return;
  int placed = 0;
  for (int slot = 1; slot <= TroopString::kSlots; ++slot) placed += lineUp_.at(slot) > 0 ? 1 : 0;
  const int owned = static_cast<int>(role().getHeros().size());
  const bool fill = placed < TroopString::kSlots && placed < owned;
  const char* pointed = fill ? "btnTroop" : "btnStart";
  const Vec2 spot = widget(pointed)->worldBounds().center();
  const Size screen = Director::instance().visibleSize();
  const float dy = (screen.height - kDesignHeight) / 2;
  // The bubble keeps off what the player reads before the fight, and off the other buttons
  // where the window leaves room beside the dialog.
  const auto bounds = [this](std::initializer_list<const char*> names) {
    std::vector<Rect> out;
    for (const char* name : names) {
      if (const Widget* shown = widget(name); shown->visibleInTree()) {
        out.push_back(shown->worldBounds());
      }
    }
    return out;
  };
  // The other buttons are as much to read as the words: a hint over the sweep hides it. Of
  // the line-up, its heading, its buttons and the heroes placed are read; an empty slot is not.
  std::vector<Rect> keep = bounds({"lblTroop", "btnHero", "btnInn", "btnStorage", "imgMapSmall",
                                   "npcPanel", "rewardPnl", "lblLevel", "lblDesc", "pnlTop",
                                   pointed, fill ? "btnStart" : "btnTroop", "btnSweep10"});
  for (int slot = 1; slot <= TroopString::kSlots; ++slot) {
    Widget* panel = widget("itemPanel" + std::to_string(slot));
    if (!panel->find("pnl_heroSkeleton")->children().empty()) keep.push_back(panel->worldBounds());
  }
  const std::vector<Rect> rather = bounds({"btnClose", "pnlTrack"});
  const Value point{
      {"circle",
       Value{{"eventCatch", "VIEW_OPEN"},
             {"hold", false},
             {"pt", Value::list({static_cast<double>(spot.x), static_cast<double>(spot.y)})}}},
      {"npc", Value{{"text", texts().msg(fill ? "HELP_TROOP_SETUP" : "HELP_BATTLE")},
                    {"x", 0},
                    {"y", static_cast<double>(fill ? dy + kTroopHintY : kBattleHintY)},
                    {"keepClear", HintRoom::write(keep)},
                    {"ratherClear", HintRoom::write(rather)}}}};
  auto& guide = app().sharedProxy<NavHelpProxy>();
  guide.setData(Value::list({Value{{"viewName", "NavHelpView"},
                                   {"dialogue", Value::list({point, Value{{"close", true}}})}}}));
  guide.showNext(guide.getView());
}

// The stage shown: a dungeon's next one (its `open`, 0 counting as 1, never past the last),
// or the recruit point's fight, named by its row's condition as "instance,stage".
void MapDungeonView::pickStage() {
  const MapTables& maps = role().data().content->maps();
  const MapPointRow* row = maps.point(catalog_, mapid_);
  stage_ = nullptr;
  stages_ = 0;
  if (timeDoor_) {
    const DoorLevelRow* level =
        role().data().content->doors().level(info_["id"].toInt(), info_["sort"].toInt());
    if (level == nullptr) return;
    doorStage_ = DungeonLevelRow{.id = level->id,
                                 .sort = level->sort,
                                 .name = level->name,
                                 .action_point = level->action_point,
                                 .background = level->background,
                                 .desc = level->desc,
                                 .show_loots = level->show_loots,
                                 .show_npc = level->show_npc};
    stage_ = &doorStage_;
    return;
  }
  if (row == nullptr) return;
  if (recruit_) {
    const std::vector<std::string> parts = split(row->condition, ',');
    const int instance = parts.empty() ? 0 : static_cast<int>(toInteger(parts[0], 0));
    const int stage = parts.size() > 1 ? std::max(1, static_cast<int>(toInteger(parts[1], 1))) : 1;
    stage_ = maps.dungeonLevel(instance, stage);
    return;
  }
  const std::vector<DungeonLevelRow>* levels =
      maps.dungeon(static_cast<int>(toInteger(row->effect, 0)));
  if (levels == nullptr || levels->empty()) return;
  stages_ = static_cast<int>(levels->size());
  const int open = std::clamp(info_["open"].toInt(), 1, stages_);
  stage_ = &(*levels)[static_cast<size_t>(open - 1)];
}

void MapDungeonView::fillStage() {
  const MapPointRow* row = role().data().content->maps().point(catalog_, mapid_);
  auto* start = widget("btnStart");
  auto* sweepButton = widget("btnSweep10");
  sweepButton->setVisible(dungeon());
  widget("imgCastle")->setVisible(dungeon());
  widget("pnlTrack")->setVisible(dungeon());
  if (!dungeon()) start->setPosition({kStartAlone, start->position().y});
  widgets::setEnabled(*sweepButton, info_["star"].toInt() >= kSweepStars);
  if (stage_ == nullptr) return;
  widget<ImageView>("imgMapSmall")
      ->setPicture("images/map/small/" + std::to_string(stage_->background) + ".png");
  widget<Text>("lblDesc")->setText(timeDoor_ ? stage_->desc : row ? row->desc : std::string());
  widget<Text>("lblName")->setText(stage_->name);
  const int level = timeDoor_ ? 0 : recruit_ ? (row ? row->level : 0) : stage_->level;
  widget<Text>("lblLevel")->setText(level > 0 ? texts().formatMsg("LEVEL_STRING", {level}) : "");
  widget<Text>("lblPoint")->setText(std::to_string(stage_->action_point));
}

// The heroes of the saved line-up 2, by slot; a line-up never saved shows empty slots.
void MapDungeonView::showLineUp() {
  const FightLineUp line = FightLineUp::of(role(), kLineUp);
  lineUp_ = line.ids();
  for (int slot = 1; slot <= TroopString::kSlots; ++slot) {
    Widget* panel = widget("itemPanel" + std::to_string(slot));
    Node* figure = panel->find("pnl_heroSkeleton");
    figure->removeAllChildren();
    const Hero* hero = line.at(slot);
    if (hero == nullptr) continue;
    auto* portrait = figure->add<ImageView>("images/heros/" + hero->getSkin() + ".png");
    const Size box = figure->contentSize();
    portrait->setAnchor({0.5f, 0.5f});
    portrait->setPosition({box.width / 2, box.height / 2});
    const Size size = portrait->contentSize();
    if (size.width > 0 && size.height > 0) {
      portrait->setScale(std::min(box.width / size.width, box.height / size.height));
    }
  }
}

// Every enemy of the stage, wave after wave, standing on the stage's picture. Each id keeps
// its place in the row, so an id whose hero is unknown leaves its place empty.
void MapDungeonView::showEnemies() {
  Node* row = widget("npcPanel");
  row->removeAllChildren();
  enemies_.clear();
  if (stage_ == nullptr) return;
  const MapTables& maps = role().data().content->maps();
  std::vector<const HeroRow*> units;
  for (const std::string& wave : split(stage_->show_npc, ',')) {
    for (const std::string& id : splitWords(wave)) {
      const int hero = maps.npcHero(static_cast<int>(toInteger(id, 0)));
      units.push_back(hero > 0 ? role().data().heroes->hero(hero) : nullptr);
    }
  }
  const Node* stand = widget("imgNpcStand");
  const auto count = static_cast<float>(units.size());
  std::vector<Enemy> placed;
  for (size_t i = 1; i <= units.size(); ++i) {
    if (units[i - 1] == nullptr) continue;
    const HeroRow& unit = *units[i - 1];
    enemies_.push_back(unit.getId());
    const bool front = i % 2 == 1;
    const bool sunken = unit.getSkin() == kSunkenSkin;
    const int z = sunken ? 0 : front ? 2 : 1;
    const Vec2 at{kEnemySpan * static_cast<float>(i) / (count + 1) + kEnemyLeft,
                  front ? kEnemyFrontY : kEnemyBackY};
    Node* shadow = row->addChild(stand->clone());
    shadow->setVisible(true);
    shadow->setScale(kEnemyScale);
    shadow->setPosition(at);
    shadow->setLocalZ(z);
    auto* figure =
        row->addChild(std::make_unique<SkeletonNode>("heroes/" + unit.getSkin(), kEnemyRigScale));
    figure->play("stand", true);
    figure->setScale(-kEnemyScale, kEnemyScale);
    figure->setPosition({at.x, sunken ? at.y - kSunkenDrop : at.y});
    figure->setLocalZ(z);
    placed.push_back({figure, shadow});
  }
  fitEnemies(placed);
}

// Five enemies with their weapons raised stand wider than the picture, and a tall one may
// reach over its top: the row shrinks about the middle of its places, feet kept on their
// ground, and moves back inside the picture, by what the figures draw through their whole idle
// loop. Every figure shrinks alike, so each stays in its own place.
void MapDungeonView::fitEnemies(const std::vector<Enemy>& row) {
  const Rect picture = widget("imgMapSmall")->boundsInParent();
  const Rect origin = widget("npcPanel")->boundsInParent();
  const Rect room{picture.x - origin.x + kEnemyMargin, picture.y - origin.y,
                  picture.width - 2 * kEnemyMargin, picture.height - kEnemyMargin};
  float left = std::numeric_limits<float>::max();
  float right = std::numeric_limits<float>::lowest();
  float fit = 1;
  for (const Enemy& enemy : row) {
    const Rect drawn = enemy.figure->parentTransform().applyToRect(standReach(*enemy.figure));
    if (drawn.width <= 0) continue;
    left = std::min(left, drawn.left());
    right = std::max(right, drawn.right());
    const float feet = enemy.figure->position().y;
    if (drawn.top() > room.top() && feet < room.top()) {
      fit = std::min(fit, (room.top() - feet) / (drawn.top() - feet));
    }
  }
  if (right <= left) return;
  fit = std::min(fit, room.width / (right - left));
  // About the middle of the places, not of the figures: an empty place stays a place.
  const float middle = kEnemySpan / 2 + kEnemyLeft;
  const float fittedLeft = middle + (left - middle) * fit;
  const float fittedRight = middle + (right - middle) * fit;
  float shift = 0;
  if (fittedRight > room.right()) shift = room.right() - fittedRight;
  if (fittedLeft + shift < room.left()) shift = room.left() - fittedLeft;
  for (const Enemy& enemy : row) {
    for (Node* node : {static_cast<Node*>(enemy.figure), enemy.shadow}) {
      node->setScale(node->scaleX() * fit, node->scaleY() * fit);
      node->setPosition({middle + (node->position().x - middle) * fit + shift, node->position().y});
    }
  }
}

void MapDungeonView::showLoot() {
  Node* loot = widget("lootPanel");
  loot->removeAllChildren();
  if (stage_ == nullptr) return;
  const Node* templ = widget("itemTemplate");
  float x = 5;
  for (RewardEntry& entry : config().itemStrToList(stage_->show_loots)) {
    std::unique_ptr<Node> copy = templ->clone();
    auto* icon = static_cast<ImageView*>(loot->addChild(std::move(copy)));
    icon->setVisible(true);
    icon->setPosition({x, 0});
    // Items whose own art is not in this build show the generic gear in their quality frame.
    if (!Director::instance().textures().has(entry.url)) entry.url = kUnknownItem;
    ItemIcon::bind(*this, *icon, entry);
    x += icon->contentSize().width + kLootGap;
  }
}

// Won stages carry a flag and the next one an arrow; a dungeon with stars shows those.
void MapDungeonView::showCheckpoints() {
  Node* action = widget("pnlAction");
  action->removeAllChildren();
  const int star = info_["star"].toInt();
  if (star > 0) {
    for (int i = 0; i < kSweepStars; ++i) {
      auto* mark =
          action->add<ImageView>(i < star ? "images/map/star_on.png" : "images/map/star_off.png");
      mark->setAnchor({0.5f, 0.5f});
      mark->setPosition({kCheckpointX[2][i], kCheckpointY});
    }
    return;
  }
  if (stages_ <= 0) return;
  const int count = std::min(stages_, 3);
  const int current = std::clamp(info_["open"].toInt(), 1, count);
  std::vector<SkeletonNode*> posts;
  for (int i = 1; i <= count; ++i) {
    auto* post = action->addChild(std::make_unique<SkeletonNode>(kCheckpointRig));
    post->setPosition({kCheckpointX[count - 1][i - 1], kCheckpointY});
    const bool stepping = showCheckpoint_ && i == current;
    post->play(i < current ? "flag" : i == current && !stepping ? "arrow" : "checkpoint", true);
    posts.push_back(post);
  }
  if (!showCheckpoint_ || current < 2) return;
  // The stage just won raises its flag; then the arrow moves on to the next post.
  SkeletonNode* won = posts[static_cast<size_t>(current - 2)];
  SkeletonNode* next = posts[static_cast<size_t>(current - 1)];
  won->onEnd(won->lifetime(), [this, won, next](const ClipNotice& notice) {
    if (notice.clip != "flagmove") return;
    nextFrame([won, next] {
      won->setToSetupPose();
      won->play("flag", true);
      next->setToSetupPose();
      next->play("arrow", true);
    });
  });
  won->play("flagmove", false);
}

bool MapDungeonView::affordable() {
  if (stage_ != nullptr && role().getAP() >= stage_->action_point) return true;
  app().showModal("buyStaminaView", {}, {.parent = this});
  return false;
}

void MapDungeonView::start() {
  if (stage_ == nullptr || !(timeDoor_ ? door_ != nullptr : proxy_ != nullptr) || !affordable()) {
    return;
  }
  Node* sender = widget("btnStart");
  if (timeDoor_) {
    door_->combat_start(doorStage_.id, doorStage_.sort, sender);
  } else if (recruit_) {
    proxy_->recruit_start(catalog_, mapid_, sender);
  } else {
    proxy_->dungeons_start(catalog_, mapid_, sender);
  }
}

void MapDungeonView::sweep() {
  if (!proxy_ || !dungeon() || info_["star"].toInt() < kSweepStars || !affordable()) return;
  proxy_->sweep_dungeons(catalog_, mapid_, kSweepTimes, widget("btnSweep10"));
}

}  // namespace hm
