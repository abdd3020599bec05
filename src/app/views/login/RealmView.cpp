/*
 * Settles on one realm and signs the account and then its role in to it. The realm comes from the
 * list screen, the account or the server, and choose() stores it for enter(). Calls go to the
 * login server until the realm accepts the account, and then to the realm's own address. An
 * existing role loads its state and enters the hub, while a new player is led through the opening
 * by NavHelpProxy.
 */
#include "app/views/login/RealmView.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/models/Account.h"
#include "app/models/Role.h"
#include "app/proxys/core/InitProxy.h"
#include "app/proxys/guide/NavHelpProxy.h"
#include "app/proxys/login/AccountProxy.h"
#include "app/proxys/login/RealmProxy.h"
#include "app/proxys/login/RoleProxy.h"
#include "app/views/guide/OpeningGuide.h"
#include "engine/actions/Action.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tables/content/ContentTables.h"

namespace hm {

HM_REGISTER_SCREEN(RealmView);

namespace {
constexpr int kSpinTag = 100;
}

void RealmView::onCreate() {
  createUILayer("login/realmView");
  widget("imgLoading")->setVisible(false);
  onTap("btnChange", [this] {
    // A realm sign-in may have pointed calls at a realm's server, so they are turned back to the
    // login server before the list is asked for.
    app().setRemoteClientConfig(app().getRemoteServerUrl(), kLoginServer);
    app().showModal("RealmListView", {}, {.opacity = kNoBackdrop});
    close();
  });
  onTap("btnEnter", [this] { enter(); });
}

void RealmView::update(const Value& data) {
  // A realm handed over by the list screen comes before the one on the account; the server is
  // asked for the last realm only when there is neither.
  if (data["realm"].isRecord() && data["realm"]["id"].integer() > 0) {
    return choose(RealmRecord::fromValue(data["realm"]));
  }
  if (const auto& last = account().getRealm()) return choose(*last);
  auto realms = app().createProxy<RealmProxy>();
  listen(realms, [this](const RealmLastGetSuccess& last) { choose(last.realm); });
  realms->getLast();
}

void RealmView::choose(RealmRecord realm) {
  widget<Text>("lblRealmName")->setText(realm.name);
  realm_ = std::move(realm);
}

void RealmView::enter() {
  // The last realm may still be on its way from the server, and until choose() has run there is
  // nothing to enter.
  if (!realm_) return;
  app().setRemoteClientConfig(app().getRemoteServerUrl(), kLoginServer);
  setSpinning(true);
  auto accounts = app().createProxy<AccountProxy>();
  listen(accounts, [this](const AccountLoginToRealmSuccess&) {
    setSpinning(false);
    onRealmSignedIn();
  });
  listen(accounts, [this](const AccountLoginToRealmFailure& failure) {
    setSpinning(false);
    // The alert's answer is true for retry, which runs enter() again from the start, and false for
    // exit.
    app().showAlert({.text = failure.msg,
                     .callback = [this](bool retry) { retry ? enter() : app().quit(); },
                     .btnOk = {.title = texts().msg("ALERT_BUTTON_TEXT_RETRY")},
                     .btnClose = {.title = texts().msg("ALERT_BUTTON_TEXT_EXIT")}});
  });
  accounts->loginToRealm(realm_->id, widget("btnEnter"));
}

// From here on every call goes to the realm's own server.
void RealmView::onRealmSignedIn() {
  account().setRealm(*realm_);
  // This must come before the role sign-in below, which is meant for the realm's server.
  app().setRemoteClientConfig(realm_->ip, kRealmServerPrefix + realm_->code);
  auto roles = app().createProxy<RoleProxy>();
  listen(roles, [this](const RoleLoginSuccess& login) { onRoleSignedIn(login.signedIn); });
  roles->login();
}

void RealmView::onRoleSignedIn(bool hasRole) {
  if (!hasRole) return startOpening();
  auto init = app().createProxy<InitProxy>();
  listen(init, [this](const InitSuccess&) { app().enterScene("mainView"); });
  init->doInit();
}

// A new player's opening: the movies around the scripted fight, then role creation.
void RealmView::startOpening() {
  auto& guide = app().sharedProxy<NavHelpProxy>();
  // Without content tables there is no opening to play, so the guide gets role creation as its
  // single entry.
  const auto& data = role().data();
  guide.setData(data.content ? OpeningGuide::entries(data.content->guides())
                             : Value::list({Value{{"viewName", "CreateRoleView"}}}));
  guide.showNext();
}

void RealmView::setSpinning(bool spinning) {
  Widget* spinner = widget("imgLoading");
  spinner->setVisible(spinning);
  // A rotation still running is stopped first; otherwise a retry would add a second one on top of
  // it.
  spinner->stopActionsByTag(kSpinTag);
  if (spinning) {
    // The button is not brought back when the spinning stops: after a failure the alert offers the
    // retry instead.
    widget("btnEnter")->setVisible(false);
    spinner->runAction(repeatForever(rotateBy(2, 360)), kSpinTag);
  }
}

}  // namespace hm
