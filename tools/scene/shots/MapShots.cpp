// The world map's screens, each opened as the player meets it: the region map of the
// veteran's first region, built from the realm's answer.
#include <string>

#include "app/frame/AppBase.h"
#include "app/frame/Endpoint.h"
#include "app/models/Account.h"
#include "app/models/Role.h"
#include "app/proxys/map/CarProxy.h"
#include "app/proxys/map/MapProxy.h"
#include "app/views/map/CarView.h"
#include "app/views/map/MapBoxView.h"
#include "app/views/map/MapControls.h"
#include "app/views/map/MapDungeonView.h"
#include "app/views/map/MapGoldView.h"
#include "app/views/map/MapHeroHireView.h"
#include "app/views/map/MapInfoView.h"
#include "app/views/map/MapNpcView.h"
#include "app/views/map/MapRandomNpcView.h"
#include "app/views/map/MapStoneView.h"
#include "app/views/map/MapStory.h"
#include "app/views/map/MapTreasureView.h"
#include "app/views/map/StrongHoldView.h"
#include "engine/Director.h"
#include "platform/Settings.h"
#include "scene/ShotRegistry.h"

namespace hm {

namespace {

// The map talks to the realm, wherever the screen before it pointed the link.
void talkToTheRealm(AppBase& app) {
  if (const auto& realm = app.account().getRealm()) {
    app.setRemoteClientConfig(realm->ip, std::string(kRealmServerPrefix) + realm->code);
  }
}

// Region 1's map, as the veteran enters it: its story heard and its features unlocked.
ViewBase* regionMap(AppBase& app) {
  talkToTheRealm(app);
  const int64_t guid = app.role().getGUID();
  app.settings().setString(MapStory::storyKey(guid, 1), "1");
  app.settings().setString(MapControls::lookLevelKey(guid), std::to_string(app.role().getLevel()));
  return app.enterScene("MapView", Value{{"catalog", 1}, {"map_catalog", 1}});
}

}  // namespace

// Region 1's last dungeon, the fullest of its enemy rows, not yet won.
HM_REGISTER_SHOT(MapDungeonView, [](AppBase& app) -> ViewBase* {
  talkToTheRealm(app);
  const Value point{{"map_id", 7}, {"mapid", 7},  {"catalog", 1}, {"type", 3},
                    {"open", 1},   {"star", "0"}, {"data", ""}};
  return app.showModal<MapDungeonView>(
      {.proxy = app.createProxy<MapProxy>(), .info = point, .catalog = 1});
});

// The event dialogs, each on an event of region 1 as the realm would name it.
template <class Dialog>
ViewBase* eventDialog(AppBase& app, const Value& info) {
  talkToTheRealm(app);
  return app.showModal<Dialog>({.proxy = app.createProxy<MapProxy>(), .info = info, .catalog = 1});
}

HM_REGISTER_SHOT(MapBoxView, [](AppBase& app) -> ViewBase* {
  return eventDialog<MapBoxView>(app, Value{{"mapid", 10}, {"data", "2"}});
});
HM_REGISTER_SHOT(MapInfoView, [](AppBase& app) -> ViewBase* {
  return eventDialog<MapInfoView>(app, Value{{"mapid", 10}, {"data", "1"}});
});
HM_REGISTER_SHOT(MapStoneView, [](AppBase& app) -> ViewBase* {
  return eventDialog<MapStoneView>(app, Value{{"random_id", 1}});
});
HM_REGISTER_SHOT(MapGoldView, [](AppBase& app) -> ViewBase* {
  return eventDialog<MapGoldView>(app, Value{{"random_id", 1}});
});
HM_REGISTER_SHOT(MapNpcView, [](AppBase& app) -> ViewBase* {
  return eventDialog<MapNpcView>(app, Value{{"random_id", 1}, {"data", "1 1 1"}});
});

// A wandering fighter with five pieces of loot and three heroes.
HM_REGISTER_SHOT(MapRandomNpcView, [](AppBase& app) -> ViewBase* {
  return eventDialog<MapRandomNpcView>(
      app, Value{{"char_name", "流浪剑客"},
                 {"data", "3 1 4500,1 2001 2,1 2002 3,1 2003 1,1 4003 2||1|1,5,9"}});
});

// The prestige character of region 2, before its first gift.
HM_REGISTER_SHOT(MapHeroHireView, [](AppBase& app) -> ViewBase* {
  talkToTheRealm(app);
  return app.showModal<MapHeroHireView>(
      {.proxy = app.createProxy<MapProxy>(), .mapId = 8, .catalog = 2});
});

// The fights of region 1.
HM_REGISTER_SHOT(StrongHoldView, [](AppBase& app) -> ViewBase* {
  talkToTheRealm(app);
  return app.showModal<StrongHoldView>({.proxy = app.createProxy<MapProxy>(), .catalog = 1});
});

HM_REGISTER_SHOT(CarView, [](AppBase& app) -> ViewBase* {
  talkToTheRealm(app);
  return app.showModal<CarView>({.proxy = app.createProxy<CarProxy>()});
});

// A dig that missed a treasure eight cells away: the radar's second step with its hint, once
// the dig and the radar's sweep have played.
// It shows over the region map, where the car dug.
HM_REGISTER_SHOT(MapTreasureView, [](AppBase& app) -> ViewBase* {
  ViewBase* map = regionMap(app);
  constexpr int kMapLoads = 60;  // the region's answer and its first drawn frames
  for (int frame = 0; frame < kMapLoads; ++frame) Director::instance().step();
  auto* dig = app.showModal<MapTreasureView>(
      {.obj = Value{{"bOk", 0}}, .carPoint = {10, 10}, .endPoint = {18, 10}, .rolePos = {480, 300}},
      {.opacity = kTransparentBackdrop, .parent = map});
  // The dig and the radar's sweep play out, then the radar shows its step.
  for (int frame = 0; frame < 300 && dig->phase() != MapTreasureView::Phase::Shown; ++frame) {
    Director::instance().step();
  }
  for (int frame = 0; frame < 10; ++frame) Director::instance().step();
  return dig;
});

HM_REGISTER_SHOT(MainMapView, [](AppBase& app) -> ViewBase* {
  return app.showModal("MainMapView", Value{{"map_catalog", 1}});
});

HM_REGISTER_SHOT(MapView, [](AppBase& app) -> ViewBase* { return regionMap(app); });

// The boss lair, a developer scene, with the car on its door.
HM_REGISTER_SHOT(BossMapView, [](AppBase& app) -> ViewBase* {
  return app.enterScene("BossMapView", Value::record());
});

}  // namespace hm
