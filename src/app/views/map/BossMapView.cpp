/*
 * Hosts the map walker for the boss lair and turns its door event into a return to the main view.
 * update stores its data and puts off build to the next frame.
 */
#include "app/views/map/BossMapView.h"

#include <string>

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/proxys/map/MapProxy.h"
#include "app/views/map/MainMapView.h"
#include "app/views/map/MapViewBasic.h"

namespace hm {

HM_REGISTER_SCREEN(BossMapView);

void BossMapView::onCreate() {
  createUILayer("map/bossMapView");
  initTopPanel();
  onTap("btnClose", [this] { leave(); });
}

void BossMapView::update(const Value& data) {
  data_ = data;
  nextFrame([this] { build(); });
}

void BossMapView::build() {
  // The proxy and its listener are set up once, so a repeated update replaces the walker without
  // making executionFun run twice per event. The old walker is detached before its pointer is
  // overwritten.
  if (!proxy_) {
    proxy_ = app().createProxy<MapProxy>();
    listen(proxy_, [this](const MapBasicExecutionObj& event) { executionFun(event.item); });
  }
  if (walker_ != nullptr) walker_->removeFromParent();
  walker_ = MapViewBasic::init(*this, "maps/Boss" + std::to_string(kCatalog) + ".tmx", proxy_);
}

void BossMapView::executionFun(const Value& item) {
  if (item.has("Door")) leave();
}

void BossMapView::leave() {
  if (walker_ != nullptr) walker_->stop();
  Value list = Value::list();
  list.push(Value{{"window", MainMapView::kClass}});
  app().enterScene("mainView", Value{{"window_list", std::move(list)}});
}

}  // namespace hm
