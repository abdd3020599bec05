/*
 * Takes the link's address and prefixed code from the account's realm, then shows the screen.
 */
#include "scene/shots/RealmShots.h"

#include "app/frame/AppBase.h"
#include "app/frame/Endpoint.h"
#include "app/models/Account.h"

namespace hm::shots {

void useRealm(AppBase& app) {
  // Without a realm the link stays as it was, and openOnRealm still shows the screen.
  if (const auto& realm = app.account().getRealm()) {
    app.setRemoteClientConfig(realm->ip, kRealmServerPrefix + realm->code);
  }
}

ViewBase* openOnRealm(AppBase& app, std::string_view screen, Value data) {
  useRealm(app);
  return app.showModal(screen, std::move(data));
}

}  // namespace hm::shots
