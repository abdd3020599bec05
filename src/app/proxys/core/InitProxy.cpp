/*
 * Walks through the table of loads, one service at a time: `doInit` moves the index on, `start`
 * creates the service and listens for its end event, and that event calls `doInit` again. A
 * failure goes to `offerRetry`, which steps the index back before going on. When the table is used
 * up, the signed-in state begins; `clearData` takes it down again.
 */
#include "app/proxys/core/InitProxy.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/frame/ProgressScreen.h"
#include "app/frame/ViewBase.h"
#include "app/models/Role.h"
#include "app/proxys/core/HeartBeatProxy.h"
#include "app/proxys/login/RoleProxy.h"
#include "base/Log.h"
#include "platform/PlatformBridge.h"
#include "platform/Settings.h"

namespace hm {

HM_REGISTER_SERVICE(InitProxy);

// The end event is matched by name, so an entry must carry exactly the name its service
// dispatches, or the chain stops there. The last field chooses the shared instance over a fresh
// one.
const std::vector<InitProxy::Load>& InitProxy::loads() {
  static const std::vector<Load> kLoads = {
      {"MailProxy", "MAIL_INIT_SUCCESS", false},
      {"ConfigProxy", "CONFIG_GET_SUCCESS", false},
      {"EquipProxy", "EQUIP_GET_LIST_SUCCESS", false},
      {"HeroProxy", "HERO_GET_LIST_SUCCESS", false},
      {"ItemProxy", "ITEM_GET_LIST_SUCCESS", false},
      {"QuestProxy", "QUEST_INFO_SUCCESS", false},
      {"MapProxy", "MAP_GET_LIST_SUCCESS", false},
      {"TroopProxy", "TROOP_TEMP_INFO_SUCCESS", false},
      {"AssociationProxy", "ASSOCIATION_PRESTIGE_SUCCESS", false},
      {"InnProxy", "INN_INFO_SUCCESS", false},
      {"ActivityRewardProxy", "ACTIVITY_REWARD_INFO_SUCCESS", false},
      {"GuildProxy", "GUILD_INIT_SUCCESS", true},
      {"FriendProxy", "FRIEND_INIT_SUCCESS", true},
  };
  return kLoads;
}

void InitProxy::doInit() {
  ++loadIndex_;
  const auto& list = loads();
  // The index counts from 1: the first call makes it 1 and takes entry 0, and with 13 entries the
  // fourteenth call falls through to the end.
  if (loadIndex_ <= static_cast<int>(list.size())) return start(list[loadIndex_ - 1]);

  current_->setFailureWatcher({});
  current_.reset();
  logInfo("InitProxy", "the player's state is loaded");
  // This event goes out before the application counts as signed in, so a listener that asks
  // `HeartBeatProxy::ofSignedIn` during a first sign-in still gets nothing.
  dispatch(InitSuccess{});
  app().sharedProxy<HeartBeatProxy>().start();
  app().setLogin(true);
  app().createProxy<RoleProxy>()->uploadAccountInfo("enterServer");
}

void InitProxy::start(const Load& load) {
  if (!loading_) {
    loading_ = app().showModal("LoadingLongView", {}, {.opacity = kOpaqueBackdrop});
  }
  setProgress();
  current_ = app().createProxy(load.service, load.shared);
  if (!current_) return;
  loadLifetime_.reset();  // the previous load's listener goes
  // Listener and watcher are set before `init`, so that no outcome of the load can be missed.
  current_->events().onNamed(loadLifetime_, load.endEvent, [this](const NamedEvent&) { doInit(); });
  current_->setFailureWatcher([this](const CallFailure& failure) { offerRetry(failure); });
  current_->init();
}

void InitProxy::setProgress() {
  const int total = static_cast<int>(loads().size());
  // Whole-number division: load 4 of 13 shows 30%, and the last one shows 100% while it is still
  // running.
  const int percent = loadIndex_ * 100 / total;
  const std::string text = texts().tip("LOADING") + std::to_string(loadIndex_) + "/" +
                           std::to_string(total) + "    " + std::to_string(percent) + "%";
  if (auto* screen = dynamic_cast<ProgressScreen*>(loading_.get())) {
    screen->setText(percent, text);
  }
}

// A refused or lost load: try the same load again, or leave the game.
void InitProxy::offerRetry(const CallFailure& failure) {
  std::string text = failure.msg().empty() ? texts().msg("HTTP_STATUS_ERROR_0") : failure.msg();
  app().showAlert({.text = text + "\n" + texts().msg("INIT_LOAD_FAILED"),
                   .callback =
                       [self = shared_from_this(), this](bool retry) {
                         if (!retry) return app().quit();
                         // `doInit` adds one again, so the same entry is loaded once more.
                         --loadIndex_;
                         doInit();
                       },
                   .btnOk = {.title = texts().msg("ALERT_BUTTON_TEXT_RETRY")},
                   .btnClose = {.title = texts().msg("ALERT_BUTTON_TEXT_EXIT")}});
}

void InitProxy::clearData(PlatformLogout logout) {
  // The account info has to be read while the role still has its data; it is passed on at the very
  // end, after everything is emptied.
  auto roles = app().createProxy<RoleProxy>();
  const auto info = roles->getAccountInfo("exitServer");
  // The shared instances hold the lists the screens show; a load that runs on a fresh
  // instance keeps its state in the role, which a fresh instance clears just as well.
  app().clearSharedProxies();
  for (const Load& load : loads()) {
    if (load.shared) continue;
    if (auto service = app().createProxy(load.service, false)) service->clearData();
  }
  role().setGUID(0);
  role().clearData();
  // Asking for the shared heartbeat may create it, and creation arms its timer, so it is stopped
  // here in either case.
  app().sharedProxy<HeartBeatProxy>().stop();
  // The session cookie proved this sign-in only; the next one gets its own.
  app().context().transport().forgetSession();
  if (logout == PlatformLogout::Yes) {
    settings().setString("sdk", "");
    app().bridge().callToPlatform("invokePlatformLogout");
  }
  roles->passAccountInfo(info);
}

}  // namespace hm
