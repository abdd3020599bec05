/*
 * Picks a way to sign in and carries it through to the notice board. update() receives the
 * platform's services and starts either a platform sign-in, a sign-in with the stored token, or
 * the account panel when neither is possible. The ways that reach the server do so through a new
 * AccountProxy wired by listenTo(), so success and failure are handled in one place. What a
 * failure shows depends on sdks_ and automatic_, which update() sets.
 */
#include "app/views/login/LoginView.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/proxys/login/AccountProxy.h"
#include "base/Json.h"
#include "base/Log.h"
#include "base/Strings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "platform/CredentialStore.h"
#include "platform/DesktopPlatform.h"

namespace hm {

HM_REGISTER_SCREEN(LoginView);

namespace {
constexpr float kSdkSpacing = 60;
constexpr float kSdkButtonSize = 96;
}  // namespace

void LoginView::onCreate() {
  createUILayer("login/loginView");
  // The three ways in start hidden; update() and the sign-in results decide which of them appears.
  widget("loginPanel")->setVisible(false);
  widget("platformListPanel")->setVisible(false);
  widget("btnEnter")->setVisible(false);
  // With no stored token this is empty, which signInAutomatically() takes as having nothing to
  // sign in with.
  token_ = app().context().platform().credentials().read(kTokenName).value_or("");
  widget<TextField>("tfName")->setText(app().settings().getString("username"));
  auto* password = widget<TextField>("tfPassword");
  password->setText("");
  // Typing a password means the stored token is not wanted.
  password->onTouch([this, password](Widget&, TouchPhase phase) {
    if (phase != TouchPhase::Ended) return;
    password->setText("");
    token_.clear();
  });
  onTap("btnLogin", [this] { signInWithPassword(); });
  onTap("btnRegister", [this] {
    app().showModal("RegisterView", {}, {.opacity = kNoBackdrop});
    close();
  });
  // retrySdk_ is read at the tap, not now, so the button repeats the service noted last.
  onTap("btnEnter", [this] { signInWithPlatform(retrySdk_); });
}

void LoginView::update(const Value& data) {
  const Value& list = data["list"];
  // The data comes in two shapes: a record with "auto", "fail" and "list", where the platform
  // names the service to use, or a plain list of services to choose from. Anything else leaves
  // sdks_ as it is.
  if (list.isRecord() && list["auto"].present()) {
    automatic_ = true;
    retrySdk_ = list["auto"].text();
    fail_ = list["fail"].text();
    for (const Value& sdk : list["list"].items()) sdks_.push_back(sdk.text());
    // The choice is opened before the automatic attempt starts, so it is already there if that
    // attempt fails.
    if (!sdks_.empty()) showSdkList();
    return signInWithPlatform(list["auto"].text());
  }
  if (list.isList()) {
    for (const Value& sdk : list.items()) sdks_.push_back(sdk.text());
  }
  signInAutomatically();
}

void LoginView::signInAutomatically() {
  if (!sdks_.empty()) {
    // A service kept in the settings is tried without asking; the list appears only when there is
    // none.
    const std::string stored = app().settings().getString("sdk");
    return stored.empty() ? showSdkList() : signInWithPlatform(stored);
  }
  if (token_.empty()) return showAccountPanel();
  auto accounts = app().createProxy<AccountProxy>();
  listenTo(accounts);
  showLoadingView();
  // The password is left empty here because the token stands in for it.
  accounts->login(nullptr, app().settings().getString("username"), "", token_);
}

void LoginView::signInWithPassword() {
  const std::string name = widget<TextField>("tfName")->text();
  const std::string password = widget<TextField>("tfPassword")->text();
  if (name.empty()) return app().showTips(texts().msg("USERNAME_IS_NULL"));
  if (password.empty()) return app().showTips(texts().msg("PASSWORD1_IS_NULL"));
  auto accounts = app().createProxy<AccountProxy>();
  listenTo(accounts);
  // token_ goes along with the password, and is empty once a touch on the password field has
  // ended.
  accounts->login(widget("btnLogin"), name, password, token_);
}

void LoginView::signInWithPlatform(const std::string& sdk) {
  const BridgeAnswer answer = app().bridge().callToPlatform(
      "invokePlatformLogin", {{"sdk", sdk}}, lifetime(),
      [this, sdk](const std::vector<Value>& values) {
        // The platform answers by position: the user id, then a value passed on unchanged, then a
        // text. Missing later entries become an empty Value and an empty text, while a missing or
        // empty user id counts as a failed sign-in.
        const std::string userId = values.empty() ? "" : values[0].text();
        if (userId.empty()) {
          closeLoadingView();
          // A choice stays open; with no choice to offer, the player may try the same again.
          if (!sdks_.empty() && (sdks_.size() > 1 || fail_ == "showList")) {
            showSdkList();
          } else {
            // Reached with no services, or with a single one when fail_ is not "showList". The
            // service just tried is kept for the enter button.
            retrySdk_ = sdk;
            widget("btnEnter")->setVisible(true);
          }
          return std::string();
        }
        auto accounts = app().createProxy<AccountProxy>();
        listenTo(accounts);
        accounts->loginByPlatform(nullptr, userId, values.size() > 1 ? values[1] : Value(),
                                  values.size() > 2 ? values[2].text() : "");
        return std::string();
      });
  Result<Value> decoded = parseJson(answer.text);
  // This looks only at whether the platform accepted the call; the user id arrives in the callback
  // above. The loading view needs an ok answer that parses and carries the code "SUCCESS".
  if (answer.ok && decoded && (*decoded)["code"].text() == "SUCCESS") showLoadingView();
}

void LoginView::listenTo(const std::shared_ptr<AccountProxy>& accounts) {
  listen(accounts, [this](const AccountLoginSuccess&) {
    app().showModal("NoticeView", {}, {.opacity = kNoBackdrop});
    closeLoadingView();
    close();
  });
  listen(accounts, [this](const AccountLoginFailure&) { onSignInFailed(); });
}

void LoginView::onSignInFailed() {
  closeLoadingView();
  if (automatic_) {
    // The list, when the platform gave one, stays open; without one the enter button is
    // the only way to try again.
    if (sdks_.empty()) widget("btnEnter")->setVisible(true);
  } else if (!sdks_.empty()) {
    showSdkList();
  } else {
    showAccountPanel();
  }
}

void LoginView::showAccountPanel() {
  widget("loginPanel")->setVisible(true);
  widget("platformListPanel")->setVisible(false);
  logInfo("LoginView", "the account panel is open");
}

// One picture button per service, in a row, 60 points apart and from the panel's ends.
void LoginView::showSdkList() {
  widget("loginPanel")->setVisible(false);
  widget("btnEnter")->setVisible(false);
  auto* panel = widget<Panel>("platformListPanel");
  panel->setVisible(true);
  // The list can be shown again after a failure, so the buttons of the previous showing go first.
  // They are known by the "sdk_" prefix given below, which leaves the title and other children
  // alone.
  for (const auto& child : panel->children()) {
    if (startsWith(child->name(), "sdk_")) child->removeFromParent();
  }
  // One gap comes before the first button and one after each. Three services give 60 + 3 * (96 +
  // 60) = 528.
  const float width =
      kSdkSpacing + static_cast<float>(sdks_.size()) * (kSdkButtonSize + kSdkSpacing);
  panel->setContentSize({width, panel->contentSize().height});
  // x is a button's centre. For three services the centres are 108, 264 and 420; the last button
  // ends at 468, which leaves 60 up to the width of 528.
  float x = kSdkSpacing + kSdkButtonSize / 2;
  for (const std::string& sdk : sdks_) {
    auto* button = panel->add<Button>("images/platforms/" + sdk + ".png");
    button->setName("sdk_" + sdk);
    button->setPosition(x, panel->contentSize().height / 2 - 10);
    button->onTap([this, sdk] { signInWithPlatform(sdk); });
    x += kSdkButtonSize + kSdkSpacing;
  }
  Widget* title = widget("lblPlatformListTitle");
  title->setPosition(width / 2, title->position().y);
}

}  // namespace hm
