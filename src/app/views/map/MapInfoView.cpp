/*
 * Fills the dialog for a creature met at a map point and sends the request to fight it. The
 * point's record in info() drives both halves: its data picks the random event whose creature is
 * drawn, and its mapid goes to npc_start() on a tap of btnOk. No reply is awaited here, as
 * listenTo() registers nothing.
 */
#include "app/views/map/MapInfoView.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/models/Role.h"
#include "app/proxys/map/MapProxy.h"
#include "app/views/map/MainMapView.h"
#include "engine/ui/Text.h"
#include "tables/content/ContentTables.h"

namespace hm {

HM_REGISTER_SCREEN(MapInfoView);

namespace {
constexpr float kCreatureScale = 1.2f;
}  // namespace

void MapInfoView::onCreate() {
  createUILayer("map/mapInfoView");
  onTap("btnClose", [this] { close(); });
  onTap("btnOk",
        [this] { proxy().npc_start(catalog(), info()["mapid"].toInt(), widget("btnOk")); });
}

void MapInfoView::fill() {
  const MapPointRow* row = role().data().content->maps().point(catalog(), info()["mapid"].toInt());
  widget<Text>("lblName")->setText(texts().tip("MAP_CREATURE_NAME"));
  widget<Text>("lblDesc")->setText(texts().tip("MAP_CREATURE_DESC"));
  (void)row;
  // The creature the point holds, as the map shows it.
  const MapRandomRow* event =
      role().data().content->maps().randomEvent(catalog(), info()["data"].toInt());
  // The order of the tests matters: the skeleton name is read only once the event is known to
  // exist, and a rig is tried only for a name that plainName() accepts. If one of the three fails,
  // the still picture takes the rig's place.
  const bool drawn = event != nullptr && MainMapView::plainName(event->skeleton) &&
                     showRig("map/" + event->skeleton, event->action, kCreatureScale, true);
  if (!drawn) showFigure("images/map/creature.png");
}

void MapInfoView::listenTo(const std::shared_ptr<MapProxy>& /*proxy*/) {
  // The region map, which shares the service, enters the fight.
}

}  // namespace hm
