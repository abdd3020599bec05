// The world map's screens, each opened as the player meets it: the region map of the
// veteran's first region, built from the realm's answer.
#include <string>

#include "app/frame/AppBase.h"
#include "app/frame/Endpoint.h"
#include "app/models/Account.h"
#include "app/proxys/map/MapProxy.h"
#include "app/views/map/MapDungeonView.h"
#include "scene/ShotRegistry.h"

namespace hm {

namespace {

// The map talks to the realm, wherever the screen before it pointed the link.
void talkToTheRealm(AppBase& app) {
  if (const auto& realm = app.account().getRealm()) {
    app.setRemoteClientConfig(realm->ip, std::string(kRealmServerPrefix) + realm->code);
  }
}

}  // namespace

// The first dungeon of region 1, one stage won of none and two stars short of a sweep.
HM_REGISTER_SHOT(MapDungeonView, [](AppBase& app) -> ViewBase* {
  talkToTheRealm(app);
  const Value point{{"map_id", 4}, {"mapid", 4},  {"catalog", 1}, {"type", 3},
                    {"open", 1},   {"star", "0"}, {"data", ""}};
  return app.showModal<MapDungeonView>(
      {.proxy = app.createProxy<MapProxy>(), .info = point, .catalog = 1});
});

HM_REGISTER_SHOT(MapView, [](AppBase& app) -> ViewBase* {
  talkToTheRealm(app);
  return app.enterScene("MapView", Value{{"catalog", 1}, {"map_catalog", 1}});
});

}  // namespace hm
