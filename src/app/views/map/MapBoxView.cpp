/*
 * Shows a treasure box and opens it with one request. fill draws the box from its random event's
 * row, the button asks the service to open it, and the reply heard in listenTo hands the gains to
 * finish, along with the clip to play.
 */
#include "app/views/map/MapBoxView.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/models/Role.h"
#include "app/proxys/map/MapProxy.h"
#include "app/views/map/MainMapView.h"
#include "engine/ui/Text.h"
#include "tables/content/ContentTables.h"

namespace hm {

HM_REGISTER_SCREEN(MapBoxView);

namespace {
constexpr float kBoxScale = 2.4f;
}  // namespace

void MapBoxView::onCreate() {
  createUILayer("map/mapBoxView");
  onTap("btnClose", [this] { close(); });
  onTap("btnOpen", [this] {
    // Once the dialog is finishing, further taps send no second request.
    if (!finishing()) proxy().open_box(catalog(), info()["mapid"].toInt(), widget("btnOpen"));
  });
}

void MapBoxView::fill() {
  widget<Text>("lblName")->setText(texts().tip("MAP_BOX_NAME"));
  widget<Text>("lblDesc")->setText(texts().tip("MAP_BOX_DESC"));
  const MapRandomRow* event =
      role().data().content->maps().randomEvent(catalog(), info()["data"].toInt());
  // The look needs a row, a plain name and a rig that shows; if one of them fails, the still
  // picture stands in.
  const bool drawn = event != nullptr && MainMapView::plainName(event->skeleton) &&
                     showRig("map/" + event->skeleton, "stand", kBoxScale);
  if (!drawn) showFigure("images/map/marker_box.png");
}

void MapBoxView::listenTo(const std::shared_ptr<MapProxy>& proxy) {
  listen(proxy, [this](const MapOpenBox& event) {
    // A reply about another map point is ignored.
    if (event.retval["map_id"].toInt() != info()["mapid"].toInt()) return;
    // The chest opens before the reward shows: a fresh one of the same look plays "open".
    const MapRandomRow* row =
        role().data().content->maps().randomEvent(catalog(), info()["data"].toInt());
    // Stays empty when the row gives no usable look, and the gains are still passed on.
    Result opened;
    if (row != nullptr && MainMapView::plainName(row->skeleton)) {
      opened = {
          .rig = "map/" + row->skeleton, .clip = "open", .replaces = true, .scale = kBoxScale};
    }
    finish(event.retval, {}, opened);
  });
}

}  // namespace hm
