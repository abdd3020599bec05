#include "app/views/challenge/TowerView.h"

#include <algorithm>

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/frame/TextTables.h"
#include "app/models/Config.h"
#include "app/models/Hero.h"
#include "app/models/Role.h"
#include "app/proxys/challenge/TowerProxy.h"
#include "app/proxys/heroes/FightLineUp.h"
#include "app/proxys/heroes/TroopProxy.h"
#include "app/views/challenge/ChallengeScreens.h"
#include "app/views/common/ItemIcon.h"
#include "app/views/heroes/TroopView.h"
#include "base/Strings.h"
#include "engine/Director.h"
#include "engine/actions/Action.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "tables/HeroCatalog.h"

namespace hm {

HM_REGISTER_SCREEN(TowerView);

namespace {

constexpr int kFrontSlots = 3;
constexpr float kLootGap = 5;
constexpr double kSlideSeconds = 0.6;
constexpr float kSlideDown = -86;
// Figures are read at 1.2 times and shown at most at 0.6 of that; a figure too wide for its lane
// or too tall for the stage is shown smaller. Neighbours in a line stand staggered in depth, so
// they may overlap their lanes a little. The tall one stands lower.
constexpr float kRigScale = 1.2f;
constexpr float kFigureScale = 0.6f;
constexpr float kLaneOverlap = 1.3f;
constexpr float kTallest = 290;
// Each side keeps to its half of the stage: this far clear of the middle, where the VS stands,
// and of the stage's edge.
constexpr float kMiddleClear = 34;
constexpr float kEdgeClear = 8;
constexpr float kFeet = 24;
constexpr float kTallFeet = kFeet - 86;
constexpr const char* kTall = "Desperate";
constexpr const char* kFigure = "figure";
const Color kDimmed{150, 140, 130, 255};
const Color kLit{255, 236, 170, 255};

}  // namespace

Rect TowerView::sideRoom(const Rect& stage, bool enemy) {
  const float middle = stage.center().x;
  if (enemy) {
    const float left = middle + kMiddleClear;
    return {left, stage.y, stage.right() - kEdgeClear - left, stage.height};
  }
  const float left = stage.x + kEdgeClear;
  return {left, stage.y, middle - kMiddleClear - left, stage.height};
}

TowerView::Strip TowerView::stripFor(int64_t cleared, bool wonJustNow) {
  Strip strip;
  if (cleared <= 0) {
    strip.floors = {1, 2, 3, 4, 5, 0};
    strip.selected = 1;
    return strip;
  }
  for (int i = 0; i < kStripItems; ++i) strip.floors.push_back(cleared + i);
  strip.selected = 2;
  strip.cleared = wonJustNow;
  return strip;
}

void TowerView::onCreate() {
  createUILayer("challenge/towerView");
  widget("imgLoot")->setVisible(false);
  initTopPanel();
  challenge::firstVisit(*this, "TowerView");
}

void TowerView::update(const Value& data) {
  data_ = data;
  windowList_ = data["window_list"].present() ? data["window_list"] : Value::list();
  troop_ = app().createProxy<TroopProxy>();
  listen(troop_, [this](const TroopTempSaveSuccess&) { showTroop(); });
  tower_ = app().createProxy<TowerProxy>();
  listen(tower_, [this](const TowerGetListSuccess& list) { showFloor(list.retval); });
  listen(tower_, [this](const TowerFightSuccess& fight) {
    Value windows = windowList_;
    windows.push(Value{{"window", "TowerView"}, {"data", Value{{"win", fight.retval["win"]}}}});
    challenge::enterBattle(*this, "", BattleType::Tower, fight.retval,
                           Value{{"window_list", windows}});
  });
  onTap("btnGo", [this] { tower_->fight(widget("btnGo")); });
  // The editor shares this screen's troop service, so its save redraws the front line here.
  onTap("btnTroop", [this] { app().showModal<TroopView>({.proxy = troop_, .troopIdx = kLineUp}); });
  onTap("btnStorage", [this] { app().showModal("StorageView", {}, {.deferred = true}); });
  onTap("btnLadder", [this] { app().showModal("LadderView", Value{{"index", 4}}); });
  onTap("btnHero", [this] {
    app().showModal("HerosView", Value{{"type", 1}}, {.deferred = true});
  });
  tower_->getList();
  const int64_t next = role().record()["tower"].integer() + 1;
  widget<Text>("lblNextFloor")
      ->setText(texts().formatMsg("TOWER_CENG", {next}) + texts().msg("REWARD"));
  drawStrip();
}

void TowerView::drawStrip() {
  const Strip strip = stripFor(role().record()["tower"].integer(), data_["win"].integer() == 1);
  for (int i = 1; i <= kStripItems; ++i) {
    Widget* item = widget("item" + std::to_string(i));
    const int64_t floor = strip.floors[static_cast<size_t>(i - 1)];
    item->setVisible(floor > 0);
    const bool selected = i == strip.selected;
    const bool clearedItem = strip.cleared && i == 1;
    item->find<Widget>("imgSelect")->setVisible(selected);
    item->find<Widget>("imgMark")->setVisible(clearedItem);
    item->find<ImageView>("imgBg")->setPicture(clearedItem ? "images/challenge/floor_cleared.png"
                                                           : "images/challenge/floor.png");
    auto* label = item->find<Text>("lblFloor");
    label->setText(texts().formatMsg("TOWER_CENG", {floor}));
    label->setTextColor(selected || clearedItem ? kLit : kDimmed);
  }
  if (strip.cleared) {
    Widget* strip = widget("pnlStrip");
    const Vec2 at = strip->position();
    strip->setPosition(at.x, at.y - kSlideDown);
    strip->runAction(moveTo(kSlideSeconds, at));
  }
}

// A hero stands on its shadow in its idle loop; the defenders face the player's line. Where a
// hero has no rig its portrait stands in.
void TowerView::showFigure(Widget& panel, int heroId, bool mirrored) {
  if (Node* old = panel.findOptional<Node>(kFigure)) old->removeFromParent();
  const auto& data = role().data();
  const HeroRow* row = data.heroes ? data.heroes->hero(heroId) : nullptr;
  auto* portrait = panel.find<ImageView>("imgHero");
  portrait->setVisible(false);
  const std::string skin = row ? row->getSkin() : std::string();
  const std::string rig = "heroes/" + skin;
  const std::string picture = "images/heros/" + skin + ".png";
  const auto& paths = Director::instance().paths();
  const bool rigged = row && paths.exists("rigs/" + rig + ".json");
  const bool pictured = row && paths.exists(picture);
  Widget* shadow = panel.find<Widget>("imgBg");
  shadow->setVisible(rigged || pictured);
  shadow->setPosition(panel.contentSize().width / 2, shadow->position().y);
  if (rigged) {
    auto figure = std::make_unique<SkeletonNode>(rig, kRigScale);
    figure->setSkin("default");
    figure->play("stand", true);
    figure->setPosition(panel.contentSize().width / 2, skin == kTall ? kTallFeet : kFeet);
    figure->setName(kFigure);
    fitFigure(panel, *figure, mirrored);
    panel.addChild(std::move(figure));
  } else if (pictured) {
    portrait->setVisible(true);
    portrait->setPicture(picture);
    portrait->setFlip(mirrored, false);
  }
}

// Shrinks the figure to its lane and the stage's height, then moves it back within its side's
// half where it still reaches over the middle or the edge. Measured on the first frame of its
// idle loop, which sways only a little.
void TowerView::fitFigure(Widget& panel, SkeletonNode& figure, bool mirrored) {
  figure.advance(0);
  const Rect pose = figure.poseBounds();
  const Rect room = sideRoom(widget("pnlStage")->boundsInParent(), mirrored);
  float scale = kFigureScale;
  if (pose.width > 0) {
    scale = std::min(
        {scale, panel.contentSize().width * kLaneOverlap / pose.width, room.width / pose.width});
  }
  if (pose.height > 0) scale = std::min(scale, kTallest / pose.height);
  figure.setScale(mirrored ? -scale : scale, scale);
  const float origin = panel.boundsInParent().x + figure.position().x;
  const float left = mirrored ? origin - pose.right() * scale : origin + pose.left() * scale;
  const float right = left + pose.width * scale;
  float shift = 0;
  if (right > room.right()) shift = room.right() - right;
  if (left + shift < room.left()) shift = room.left() - left;
  figure.setPosition(figure.position().x + shift, figure.position().y);
  Widget* shadow = panel.find<Widget>("imgBg");
  shadow->setPosition(figure.position().x, shadow->position().y);
}

void TowerView::showTroop() {
  // The front line of the saved line-up; empty until one is saved.
  const FightLineUp line = FightLineUp::of(role(), kLineUp);
  for (int slot = 1; slot <= kFrontSlots; ++slot) {
    const Hero* hero = line.at(slot);
    showFigure(*widget("heroPanel" + std::to_string(slot)), hero ? hero->getHeroId() : 0, false);
  }
}

void TowerView::showFloor(const Value& retval) {
  showTroop();
  const Value& next = retval["list"][0];
  const std::vector<std::string> enemies = split(next["show_npc"].text(), ',');
  for (int i = 1; i <= kFrontSlots; ++i) {
    const int id = i <= static_cast<int>(enemies.size())
                       ? static_cast<int>(toInteger(enemies[static_cast<size_t>(i - 1)], 0))
                       : 0;
    showFigure(*widget("d_heroPanel" + std::to_string(i)), id, true);
  }
  Widget* loot = widget("pnlLoot");
  loot->removeAllChildren();
  if (!next.present()) return;
  auto* templ = widget<ImageView>("imgLoot");
  std::vector<RewardEntry> rewards = config().itemStrToList(next["show_loots"].text());
  float right = loot->contentSize().width;
  for (RewardEntry& reward : rewards) {
    std::unique_ptr<Widget> copy = templ->cloneWidget();
    copy->clearLayoutParams();
    copy->setVisible(true);
    const float width = copy->contentSize().width;
    copy->setPosition(right - width / 2, loot->contentSize().height / 2);
    right -= width + kLootGap;
    auto* icon = static_cast<ImageView*>(copy.get());
    loot->addChild(std::move(copy));
    ItemIcon::bind(*this, *icon, reward);
  }
}

}  // namespace hm
