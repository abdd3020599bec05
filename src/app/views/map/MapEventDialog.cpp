#include "app/views/map/MapEventDialog.h"

#include "app/frame/AppBase.h"
#include "app/proxys/map/MapProxy.h"
#include "engine/actions/Action.h"
#include "engine/ui/ImageView.h"

namespace hm {

void MapEventDialog::update(const Params& params) {
  if (!proxy_ && params.proxy) {
    proxy_ = params.proxy;
    hold(proxy_);
    listenTo(proxy_);
  }
  info_ = params.info;
  catalog_ = params.catalog;
  draw();
}

ImageView* MapEventDialog::showFigure(std::string_view picture) {
  Node* place = widget("pnl_skeleton");
  place->removeAllChildren();
  figure_ = place->add<ImageView>(picture);
  figure_->setAnchor({0.5f, 0.5f});
  const Size box = place->contentSize();
  figure_->setPosition({box.width / 2, box.height / 2});
  figure_->setScale(2);
  // The idle figure breathes until the player acts.
  figure_->runAction(repeatForever(
      sequence(easeInOut(scaleTo(0.8, 2.08f, 1.94f), 2), easeInOut(scaleTo(0.8, 2), 2))));
  return figure_;
}

void MapEventDialog::finish(const Value& reply, std::string tip) {
  if (finishing_) return;
  finishing_ = true;
  if (figure_ != nullptr) {
    figure_->stopAllActions();
    figure_->runAction(sequence(scaleTo(kResultSeconds / 3, 2.5f), rotateBy(kResultSeconds / 3, 8),
                                rotateBy(kResultSeconds / 3, -8)));
  }
  after(kResultSeconds, [this, reply, tip] {
    close();
    if (!tip.empty()) {
      app().showTips(tip);
    } else {
      app().showModal("GetItemsListView", reply);
    }
  });
}

}  // namespace hm
