// The world map's screens, each opened as the player meets it: the region map of the
// veteran's first region, built from the realm's answer.
#include <string>

#include "app/frame/AppBase.h"
#include "app/frame/Endpoint.h"
#include "app/models/Account.h"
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

HM_REGISTER_SHOT(MapView, [](AppBase& app) -> ViewBase* {
  talkToTheRealm(app);
  return app.enterScene("MapView", Value{{"catalog", 1}, {"map_catalog", 1}});
});

}  // namespace hm
