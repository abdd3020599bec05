#include "app/views/map/MapEventDialog.h"

#include <algorithm>

#include "app/frame/AppBase.h"
#include "app/proxys/map/MapProxy.h"
#include "engine/Director.h"
#include "engine/actions/Action.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/ui/ImageView.h"

namespace hm {

namespace {
constexpr float kRigFloor = 10;
constexpr float kRigReach = 4.f / 3;
constexpr int kResultZ = 5;
}  // namespace

void MapEventDialog::update(const Params& params) {
  if (!proxy_ && params.proxy) {
    proxy_ = params.proxy;
    hold(proxy_);
    listenTo(proxy_);
  }
  info_ = params.info;
  catalog_ = params.catalog;
  fill();
}

ImageView* MapEventDialog::showFigure(std::string_view picture) {
  Node* place = widget("pnl_skeleton");
  place->removeAllChildren();
  auto* drawn = place->add<ImageView>(picture);
  drawn->setAnchor({0.5f, 0.5f});
  const Size box = place->contentSize();
  drawn->setPosition({box.width / 2, box.height / 2});
  drawn->setScale(2);
  // The idle figure breathes until the player acts.
  drawn->runAction(repeatForever(
      sequence(easeInOut(scaleTo(0.8, 2.08f, 1.94f), 2), easeInOut(scaleTo(0.8, 2), 2))));
  figure_ = drawn;
  return drawn;
}

bool MapEventDialog::showRig(const std::string& rig, std::string_view clip, float scale,
                             bool underTitle) {
  if (!Director::instance().paths().exists("rigs/" + rig + ".json")) return false;
  Node* place = widget("pnl_skeleton");
  place->removeAllChildren();
  auto figure = std::make_unique<SkeletonNode>(rig, scale);
  figure->play(clip, true);
  // A tall figure would reach into the dialog's title ribbon: it shrinks to the room between
  // its floor and the ribbon. A rig's bounds are those of its base, and a pointed hat or a
  // raised staff reaches a third past them.
  const Widget* ribbon = underTitle ? optionalWidget("imgRibbon") : nullptr;
  if (ribbon) {
    const Rect box = place->worldBounds();
    const float pointsPerUnit = box.height / std::max(1.f, place->contentSize().height);
    const float room = (ribbon->worldBounds().bottom() - box.bottom()) / pointsPerUnit - kRigFloor;
    const float tall = figure->contentSize().height * kRigReach;
    if (tall > room && room > 0) figure->setScale(room / tall);
  }
  figure->setPosition({place->contentSize().width / 2, kRigFloor});
  figure_ = place->addChild(std::move(figure));
  return true;
}

void MapEventDialog::finish(const Value& reply, const std::string& tip, const Result& result) {
  if (finishing_) return;
  finishing_ = true;
  const auto done = [this, reply, tip] {
    close();
    if (!tip.empty()) {
      app().showTips(tip);
    } else {
      app().showModal("GetItemsListView", reply);
    }
  };
  if (!result.rig.empty() && Director::instance().paths().exists("rigs/" + result.rig + ".json")) {
    Node* place = widget("pnl_skeleton");
    if (result.replaces) place->removeAllChildren();
    auto* played =
        place->addChild(std::make_unique<SkeletonNode>(result.rig, result.scale), kResultZ);
    played->setPosition({place->contentSize().width / 2, kRigFloor});
    played->onEnd(played->lifetime(), [this, done](const ClipNotice&) { nextFrame(done); });
    // A rig without the clip still lets the dialog go, a moment later.
    if (!played->play(result.clip, false)) after(kResultSeconds, done);
    return;
  }
  if (figure_ != nullptr) {
    figure_->stopAllActions();
    figure_->runAction(sequence(scaleTo(kResultSeconds / 3, 2.5f), rotateBy(kResultSeconds / 3, 8),
                                rotateBy(kResultSeconds / 3, -8)));
  }
  after(kResultSeconds, done);
}

}  // namespace hm
