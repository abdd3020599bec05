/*
 * Shows the player's record, settings and action points, and passes taps on to dialogs, services
 * and the app. onCreate fills the version, realm and switches, wires the buttons and starts a
 * one-second timer for the action points; update fills the profile. The role service is shared:
 * either the opener supplies it through useRoleProxy or the first profile dialog creates it, and
 * its success events lead back to showProfile. A language change redraws the version, the sound
 * switches and the profile.
 */
#include "app/views/hub/SystemSetupView.h"

#include "app/frame/AppBase.h"
#include "app/frame/AppVersion.h"
#include "app/frame/ClassRegistry.h"
#include "app/models/Account.h"
#include "app/models/Config.h"
#include "app/models/Role.h"
#include "app/proxys/core/InitProxy.h"
#include "app/proxys/core/SystemProxy.h"
#include "app/proxys/login/RoleProxy.h"
#include "app/proxys/social/InviteProxy.h"
#include "app/views/common/Portraits.h"
#include "app/views/hub/ActionPointClock.h"
#include "app/views/profile/ChangeFrameView.h"
#include "app/views/profile/ChangeHeadView.h"
#include "app/views/profile/ChangeNameView.h"
#include "base/Log.h"
#include "engine/Director.h"
#include "engine/audio/AudioEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "platform/CredentialStore.h"
#include "platform/DesktopPlatform.h"
#include "tables/content/ContentTables.h"

namespace hm {

HM_REGISTER_SCREEN(SystemSetupView);

namespace {
// The hub plays the same path when it opens, so the two must stay equal for the switch to bring
// back the hub's piece.
constexpr const char* kMusic = "music/bgm/main.wav";
}

void SystemSetupView::onCreate() {
  createUILayer("hub/systemSetupView");
  showVersion();
  const auto& realm = account().getRealm();
  widget<Text>("lblRealmName")->setText(realm ? realm->name : "");
  showSwitch("btn_bgm", app().soundOn(SoundKind::Music));
  showSwitch("btn_effects", app().soundOn(SoundKind::Effects));
  showSwitch("btnSystemSend", false);
  widget("btnSystemSend")->setEnabled(false);

  onTap("btnClose", [this] { close(); });
  onTap("btnQuit", [this] { signOut(); });
  // The profile dialogs send their changes through this screen's role service, which it
  // listens to, so that the profile redraws when a change is saved.
  auto roles = [this] {
    // Created at the first profile dialog, unless the opener has supplied one by then.
    if (!roles_) useRoleProxy(app().createProxy<RoleProxy>());
    return roles_;
  };
  onTap("btnChangeName", [this, roles] { app().showModal<ChangeNameView>({.proxy = roles()}); });
  onTap("btnChangeHead", [this, roles] { app().showModal<ChangeHeadView>({.proxy = roles()}); });
  onTap("btnChangeFrame", [this, roles] { app().showModal<ChangeFrameView>({.proxy = roles()}); });
  onTap("btnChangeLanguage", [this] { app().showModal("LanguagesListView"); });
  onTap("btnCDKey", [this] { app().showModal("CdkeyView"); });
  onTap("btnRecruit", [this] { InviteProxy::openRecruit(*this, widget("btnRecruit")); });
  onTap("btnBinding", [this] { InviteProxy::openBinding(*this, widget("btnBinding")); });
  onTap("btn_bgm", [this] { toggleSound("btn_bgm", SoundKind::Music); });
  onTap("btn_effects", [this] { toggleSound("btn_effects", SoundKind::Effects); });

  // updateUILanguage comes first and the labels written by code after it. The action point line is
  // not redrawn here; the timer does that within about a second.
  listen(app().sharedProxy<SystemProxy>(), [this](const LanguageChanged&) {
    updateUILanguage();
    showVersion();
    showSwitch("btn_bgm", app().soundOn(SoundKind::Music));
    showSwitch("btn_effects", app().soundOn(SoundKind::Effects));
    showProfile();
  });
  showActionPoints();
  every(1, [this] { showActionPoints(); });
}

// The same version and build the splash screen names, in the language now spoken.
void SystemSetupView::showVersion() {
  const AppVersion version = readAppVersion();
  widget<Text>("lblTipsVersion")
      ->setText(texts().formatMsg("APPLICATION_VERSION", {version.version, version.revision}));
}

void SystemSetupView::update(const Value& /*data*/) {
  showProfile();
}

void SystemSetupView::useRoleProxy(std::shared_ptr<RoleProxy> roles) {
  // The first service stays. A later call returns here, so the three listeners are not registered
  // twice; an opener that wants its own service used has to pass it before a profile button is
  // tapped.
  if (roles_) return;
  roles_ = std::move(roles);
  hold(roles_);
  listen(*roles_, [this](const UpdateHeadSuccess&) { showProfile(); });
  listen(*roles_, [this](const UpdateFrameSuccess&) { showProfile(); });
  listen(*roles_, [this](const UpdateNameSuccess&) { showProfile(); });
}

void SystemSetupView::showProfile() {
  widget<Text>("lblName")->setText(role().getCharName());
  const ProfileTables& profile = role().data().content->profile();
  widget<ImageView>("img_head")
      ->setPicture(Portraits::head(role().data(), role().record()["head"].toInt()));
  widget<ImageView>("img_frame")
      ->setPicture(Portraits::frame(role().data(), role().record()["frame"].toInt()));
  // A level without a row in the experience table shows a target of 0, as in "250/0".
  const ExpRow* row = profile.exp(static_cast<int>(role().getLevel()));
  widget<Text>("lblExp")->setText(std::to_string(role().record()["exp"].integer()) + "/" +
                                  std::to_string(row ? row->team : 0));
  widget<Text>("lblLevel")->setText(std::to_string(role().getLevel()));
  widget<Text>("lblLvMax")->setText(std::to_string(role().getLevel()));
  widget<Text>("lblGuid")->setText(std::to_string(role().getGUID()));
}

std::string SystemSetupView::refillText() const {
  const int64_t cap = config().maxActionPoint() + role().getLevel();
  const int64_t interval = config().data()["action_point_refresh_interval"].integer();
  const ActionPointClock clock(cap, interval);
  const auto next = clock.secondsToNext({role().getAP(), role().getApStamp()}, config().now());
  if (!next) return "";
  // The point now under way is covered by *next, hence the minus one. With a cap of 100, 97
  // points, an interval of 300 and 120 seconds left, two whole intervals follow: 2 × 300 + 120 =
  // 720 seconds, given as 0 hours, 12 minutes, 0 seconds.
  const int64_t full = (cap - role().getAP() - 1) * interval + *next;
  // The five values are minutes and seconds to the next point, then hours, minutes and seconds to
  // the full bar; the text's placeholders depend on that order.
  return texts().formatTip("ACTION_POINT_REFILL", {(*next / 60) % 60, *next % 60, full / 3600,
                                                   (full / 60) % 60, full % 60});
}

void SystemSetupView::showActionPoints() {
  const int64_t cap = config().maxActionPoint() + role().getLevel();
  widget<Text>("lblActionPoint")
      ->setText(std::to_string(role().getAP()) + "/" + std::to_string(cap));
  widget<Text>("lblTipsAPMax")->setText(refillText());
}

void SystemSetupView::showSwitch(const char* name, bool on) {
  auto* button = widget<Button>(name);
  button->setSelected(on);
  button->find<Widget>("lblStart")->setVisible(on);
  button->find<Widget>("lblClose")->setVisible(!on);
}

void SystemSetupView::toggleSound(const char* name, SoundKind kind) {
  // The new state is the opposite of the app's setting, not of the button, so the button follows
  // the setting.
  const bool on = !app().soundOn(kind);
  app().setSystemValue(kind, on);
  showSwitch(name, on);
  if (kind == SoundKind::Music && AudioEngine::exists()) {
    // Back on, the hub's piece starts again from its beginning.
    if (on) {
      AudioEngine::instance().playMusic(kMusic);
    } else {
      AudioEngine::instance().stopMusic();
    }
  }
}

// A failed erase is logged and the sign-out goes on. The restart comes last, once the token, the
// stored data and the music have been dealt with.
void SystemSetupView::signOut() {
  // A token that cannot be removed would sign the next start straight back in: say so.
  if (Status erased = app().context().platform().credentials().erase(kTokenName); !erased) {
    logWarning("SystemSetupView", erased.error());
  }
  app().createProxy<InitProxy>()->clearData(PlatformLogout::Yes);
  if (AudioEngine::exists()) AudioEngine::instance().stopMusic();
  app().restart();
}

}  // namespace hm
