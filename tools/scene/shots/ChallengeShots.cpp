// The screens of the ranked and challenge modes, each opened with what it would show in play:
// the signed-in veteran's standing from the realm, a rival's line-up from the tables.
#include "app/frame/AppBase.h"
#include "app/frame/Endpoint.h"
#include "app/models/Account.h"
#include "app/models/Role.h"
#include "app/views/challenge/HeroTroopInfoView.h"
#include "scene/ShotRegistry.h"

namespace hm {

namespace {

// These screens ask the realm for what they show; the launcher may have left the link on the
// login server for the screen before.
void onRealm(AppBase& app) {
  if (const auto& realm = app.account().getRealm()) {
    app.setRemoteClientConfig(realm->ip, kRealmServerPrefix + realm->code);
  }
}

ViewBase* fromRealm(AppBase& app, const char* screen) {
  onRealm(app);
  return app.showModal(screen);
}

}  // namespace

HM_REGISTER_SHOT(ArenaView, [](AppBase& app) { return fromRealm(app, "ArenaView"); });

HM_REGISTER_SHOT(HeroTroopInfoView, [](AppBase& app) -> ViewBase* {
  HeroTroopInfoView::Params rival{
      .heroInfo =
          Value{
              {"char_name", "银月游侠"}, {"power", 4820}, {"level", 27}, {"head", 4}, {"frame", 2}},
      .list = {{1, 5, 3, 30}, {2, 4, 7, 28}, {3, 3, 10, 26}, {5, 2, 1, 24}}};
  return app.showModal<HeroTroopInfoView>(std::move(rival));
});

}  // namespace hm
