/*
 * Plays a dig as a chain of skeleton clips, each step started by the end of the clip before it.
 * update starts the shovel, dug turns to the chest or the radar by the reply's bOk, and the end of
 * the radar's sweep shows the hint and lets a tap close the dialog. The figures follow one another
 * in a single panel. Speech bubbles borrowed from the map for the radar must go back before the
 * dialog is gone.
 */
#include "app/views/map/MapTreasureView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/views/map/MapCellObjects.h"
#include "app/views/map/RegionMap.h"
#include "base/Random.h"
#include "engine/Director.h"
#include "engine/actions/Action.h"
#include "engine/audio/AudioEngine.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace hm {

HM_REGISTER_SCREEN(MapTreasureView);

namespace {

constexpr const char* kDigSound = "music/effects/dig.wav";
// The radar's steps end at these distances in points; beyond the last is the fifth.
constexpr double kStepLimits[] = {300, 750, 1350, 2100};
constexpr const char* kDigRig = "map/xunbao";
constexpr const char* kBoxRig = "map/box/2";
constexpr const char* kRadarRig = "map/radar";
constexpr Size kDesign{960, 640};
constexpr float kBoxUp = 10;
constexpr float kRadarUp = 64;
constexpr int kLiftedZ = 10;  // above the radar and the hint

}  // namespace

int MapTreasureView::distanceStep(GridPos from, GridPos to) {
  const double dx = static_cast<double>(from.x - to.x) * RegionMap::kCell;
  const double dy = static_cast<double>(from.y - to.y) * RegionMap::kCell;
  const double d = std::sqrt(dx * dx + dy * dy);
  int step = 1;
  // A limit belongs to the nearer step: 300 points give step 1, 301 give step 2, and anything over
  // 2100 leaves the loop for step 5.
  for (double limit : kStepLimits) {
    if (d <= limit) return step;
    ++step;
  }
  return kSteps;
}

MapTreasureView::~MapTreasureView() {
  // Covers a dialog destroyed without being closed; after a normal close the list is empty and
  // this does nothing.
  lowerBubbles();
}

void MapTreasureView::onModalClose() {
  lowerBubbles();
}

// The radar's sweep spreads over the villagers around the hero: their bubbles, which speak
// from the map under this dialog, move above it at the same place until it closes.
void MapTreasureView::liftBubbles() {
  Node* scene = Director::instance().scene();
  if (scene == nullptr || !lifted_.empty()) return;
  std::vector<Node*> bubbles;
  // The lambda takes itself as an argument so that it can recurse. It passes over this dialog and
  // nodes about to be removed, and does not look inside a bubble it has found.
  const auto collect = [this, &bubbles](const auto& self, Node& node) -> void {
    for (const auto& child : node.children()) {
      if (child.get() == static_cast<Node*>(this) || child->removalPending()) continue;
      if (child->name() == MapCellObjects::kBubbleName) {
        bubbles.push_back(child.get());
      } else {
        self(self, *child);
      }
    }
  };
  collect(collect, *scene);
  Node* above = widget("treasurePanel");
  // Moving starts only after the search is done, because detaching a bubble changes the child
  // lists the search walks.
  for (Node* bubble : bubbles) {
    Node* home = bubble->parent();
    const Vec2 at = above->toLocal(home->toWorld(bubble->position()));
    // Keeps the bubble's size on the screen under a parent of another scale: drawn at 0.6 under a
    // panel at 1.2, it gets 0.5. The lower bound prevents a division by zero.
    const float scale = bubble->worldTransform().a / std::max(1e-3f, above->worldTransform().a);
    // The old place, scale and level are noted before the move, which overwrites them.
    Lifted lifted{bubble,
                  LifetimeWatch(bubble->lifetime()),
                  home,
                  LifetimeWatch(home->lifetime()),
                  bubble->position(),
                  bubble->scaleX(),
                  bubble->localZ()};
    Node* shown = above->addChild(home->detachChild(bubble), kLiftedZ);
    shown->setPosition(at);
    shown->setScale(scale);
    lifted_.push_back(lifted);
  }
}

void MapTreasureView::lowerBubbles() {
  Node* above = optionalWidget("treasurePanel");
  for (const Lifted& lifted : lifted_) {
    // The watches are asked before the pointers are used, since the map may have dropped either
    // node meanwhile. A living bubble whose home is gone stays in this dialog's panel.
    if (above == nullptr || !lifted.bubbleAlive.alive() || !lifted.homeAlive.alive() ||
        lifted.home->removalPending()) {
      continue;
    }
    std::unique_ptr<Node> bubble = above->detachChild(lifted.bubble);
    if (!bubble) continue;
    bubble->setPosition(lifted.position);
    bubble->setScale(lifted.scale);
    lifted.home->addChild(std::move(bubble), lifted.z);
  }
  lifted_.clear();
}

void MapTreasureView::onCreate() {
  createUILayer("map/mapTreasureView");
  onTap("pnlTouch", [this] {
    if (closable_) close();
  });
}

void MapTreasureView::update(const Params& params) {
  params_ = params;
  closable_ = false;
  widget("lblTips")->setVisible(false);
  widget("imgTipsBg")->setVisible(false);
  place(params.rolePos);
  phase_ = Phase::Digging;
  SkeletonNode* dig = showFigure(kDigRig);
  // The end is hooked up before the clip plays, so that it cannot be missed.
  thenOnNextFrame(*dig, [this] { dug(); });
  dig->play("animation", false);
  if (AudioEngine::exists()) AudioEngine::instance().playEffect(kDigSound);
}

// Runs `step` on the frame after the figure's clip ends.
void MapTreasureView::thenOnNextFrame(SkeletonNode& figure, std::function<void()> step) {
  // The step usually replaces the figure through showFigure, so it waits a frame rather than
  // remove the skeleton while that is still reporting its end.
  figure.onEnd(figure.lifetime(),
               [this, step = std::move(step)](const ClipNotice&) { nextFrame(step); });
}

// The dig stands on the hero; a hint that would leave the screen's bottom moves up with it.
void MapTreasureView::place(Vec2 rolePos) {
  const Size visible = Director::instance().visibleSize();
  Node* skeleton = widget("pnl_skeleton");
  const Vec2 at = skeleton->position();
  // The panel's position is in the 960 by 640 design, so half of the extra screen size is taken
  // off. On a screen 1136 wide that is 88: a hero at 600 and a panel at 480 give a shift of 32.
  const float dx = rolePos.x - at.x - (visible.width - kDesign.width) / 2;
  float dy = rolePos.y - at.y - (visible.height - kDesign.height) / 2;
  Node* tipsBg = widget("imgTipsBg");
  const float half = tipsBg->contentSize().height / 2;
  const float bgY = tipsBg->position().y + dy;
  // With the hint's centre at -20 and a half height of 30, this adds 50 and the centre lands at
  // 30. The figure's panel and the text get the same shift, so the three stay together.
  if (bgY < half) dy += std::abs(bgY) + half;
  for (const char* name : {"pnl_skeleton", "lblTips", "imgTipsBg"}) {
    Node* node = widget(name);
    node->setPosition({node->position().x + dx, node->position().y + dy});
  }
}

SkeletonNode* MapTreasureView::showFigure(const char* rig) {
  Node* place = widget("pnl_skeleton");
  // Removes the previous figure, so a pointer to it must not be used after this call.
  place->removeAllChildren();
  figure_ = place->addChild(std::make_unique<SkeletonNode>(rig));
  figure_->setPosition({place->contentSize().width / 2, 0});
  return figure_;
}

void MapTreasureView::dug() {
  if (params_.obj["bOk"].toInt() == 1) {
    phase_ = Phase::Opening;
    SkeletonNode* box = showFigure(kBoxRig);
    box->setPosition({box->position().x, box->position().y + kBoxUp});
    thenOnNextFrame(*box, [this] {
      // Copied before closing, so that the gains do not depend on this dialog's own params_.
      const Value gains = params_.obj;
      close();
      app().showModal("GetItemsListView", gains);
    });
    box->play("open", false);
    return;
  }
  phase_ = Phase::Radar;
  const int step = distanceStep(params_.carPoint, params_.endPoint);
  // Steps 1 to 5 pick the hint lists 0 to 4; a step with an empty list shows an empty hint.
  const Value& hints = texts().entry(TextTable::Tips, "XUNBAO_TIPS")[static_cast<size_t>(step - 1)];
  const size_t count = hints.size();
  const std::string hint =
      count > 0
          ? hints[static_cast<size_t>(app().random().between(0, static_cast<int64_t>(count) - 1))]
                .text()
          : std::string();
  widget<Text>("lblTips")->setText(hint);
  liftBubbles();
  SkeletonNode* radar = showFigure(kRadarRig);
  radar->setPosition({radar->position().x, radar->position().y + kRadarUp});
  // The captured radar is still there when this runs, since no other figure is shown after it.
  // Until then closable_ is false and taps do nothing; afterwards one of the clips stand1 to
  // stand5 loops.
  thenOnNextFrame(*radar, [this, radar, step] {
    phase_ = Phase::Shown;
    closable_ = true;
    widget("lblTips")->setVisible(true);
    widget("imgTipsBg")->setVisible(true);
    radar->play("stand" + std::to_string(step), true);
  });
  radar->play("run", false);
}

}  // namespace hm
