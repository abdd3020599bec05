#include "app/views/map/MapBoxView.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/models/Role.h"
#include "app/proxys/map/MapProxy.h"
#include "engine/ui/Text.h"

namespace hm {

HM_REGISTER_SCREEN(MapBoxView);

void MapBoxView::onCreate() {
  createUILayer("map/mapBoxView");
  onTap("btnClose", [this] { close(); });
  onTap("btnOpen", [this] {
    if (!finishing()) proxy().open_box(catalog(), info()["mapid"].toInt(), widget("btnOpen"));
  });
}

void MapBoxView::draw() {
  widget<Text>("lblName")->setText(texts().tip("MAP_BOX_NAME"));
  widget<Text>("lblDesc")->setText(texts().tip("MAP_BOX_DESC"));
  showFigure("images/map/marker_box.png");
}

void MapBoxView::listenTo(const std::shared_ptr<MapProxy>& proxy) {
  listen(proxy, [this](const MapOpenBox& event) {
    if (event.retval["map_id"].toInt() == info()["mapid"].toInt()) finish(event.retval);
  });
}

}  // namespace hm
