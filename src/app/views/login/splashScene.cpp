/*
 * Runs the start-up sequence from the logo to either the patch offer or the sign-in screen.
 * onCreate fills the labels and starts a timer; when it fires, the scene polls each frame for the
 * server address, then requests the patch list with the revision read at creation. The reply
 * decides whether offerUpdate or openSignIn runs. Both open their window over this scene.
 */
#include "app/views/login/splashScene.h"

#include <cstdio>

#include "app/frame/AppBase.h"
#include "app/frame/AppVersion.h"
#include "app/frame/ClassRegistry.h"
#include "app/proxys/login/UpdateProxy.h"
#include "base/Json.h"
#include "base/Log.h"
#include "base/SearchPaths.h"
#include "engine/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "platform/PlatformBridge.h"

namespace hm {

HM_REGISTER_SCREEN(splashScene);

namespace {
constexpr double kLogoSeconds = 1;
}  // namespace

void splashScene::onCreate() {
  createUILayer("login/splashScene");
  const AppVersion version = readAppVersion();
  revision_ = version.revision;
  auto* lblVersion = widget<Text>("lblVersion");
  lblVersion->setText(version.version + " build " + revision_);
  lblVersion->setVisible(false);
  auto* notice = widget<Text>("lblText");
  std::string lines;
  for (const Value& line : texts().entry(TextTable::Msg, "PUBLICATION_NOTICE").items()) {
    lines += line.text() + "\n";
  }
  notice->setText(lines);
  notice->setVisible(false);
  app().initSystemSetupValue();

  const Value& config = app().getAppConfig();
  if (config["showHealthWords"].boolean()) {
    auto* words = widget<ImageView>("imgHealthWords");
    words->setPicture("images/game_health_words.png");
    words->setVisible(true);
  }
  if (config["splash_logo"].present()) {
    widget<ImageView>("imgChannelLogo")
        ->setPicture("images/platforms/" + config["splash_logo"].text());
  }
  // The desktop build has no movie player for the logo: the drawn logo shows at once.
  showLogo();
  // The server address is first looked for after the logo has stood for one second, so even a
  // known address does not shorten the logo.
  after(kLogoSeconds, [this] {
    widget("tfLoading")->setVisible(false);
    waitForServerAddress();
  });
}

void splashScene::showLogo() {
  widget("bgImg")->setVisible(true);
  widget("logo")->setVisible(true);
  widget("lblVersion")->setVisible(true);
  widget("lblText")->setVisible(true);
}

// Asks for the patch list once the platform knows where the game server is.
void splashScene::waitForServerAddress() {
  // Polls once per frame through nextFrame instead of looping, which would block the frame that
  // has to deliver the address. There is no limit on the number of tries.
  if (app().getRemoteServerUrl().empty()) {
    nextFrame([this] { waitForServerAddress(); });
    return;
  }
  auto updates = app().createProxy<UpdateProxy>();
  listen(updates, [this](const UpdateGetPatchListSuccess& list) { onPatchList(list.retval); });
  updates->getList(revision_);
}

void splashScene::onPatchList(const Value& retval) {
  // An empty list together with a cdn field means there is nothing to fetch. This is tested before
  // the cdn text, so such a reply goes on without the tip even when that text is empty.
  if (retval["cdn"].present() && retval["list"].empty()) return openSignIn();
  if (!retval["cdn"].present() || retval["cdn"].text().empty()) {
    // A list with nowhere to fetch it from: say so, and go on with the files we have.
    logWarning("splashScene", "the patch list names no download server");
    app().showTips(texts().msg("UPDATE_NO_SERVER"));
    return openSignIn();
  }
  offerUpdate(retval);
}

void splashScene::offerUpdate(const Value& retval) {
  int64_t total = 0;
  // The sum serves twice: as the readable size in the question and as the total against which
  // UpdateView measures its progress.
  for (const Value& entry : retval["list"].items()) total += entry["size"].integer();
  app().showAlert({.text = texts().formatMsg("UPDATE_CONFIRM_MSG", {sizeText(total)}),
                   .callback =
                       [this, retval, total](bool ok) {
                         // The lambda holds its own copies of the list and total, because the
                         // player answers after this method has returned. Declining quits the
                         // game; there is no way past the offer to the sign-in.
                         if (!ok) return app().quit();
                         app().showModal("UpdateView", {{"totalSize", total}, {"files", retval}},
                                         {.opacity = kNoBackdrop});
                       },
                   .btnOk = {.title = texts().msg("ALERT_BUTTON_TEXT_OK")},
                   .btnClose = {.title = texts().msg("ALERT_BUTTON_TEXT_EXIT")}});
}

void splashScene::openSignIn() {
  // A failed bridge call or text that is not valid JSON leaves the list as a default Value, and
  // the sign-in screen opens all the same.
  const BridgeAnswer answer = app().bridge().callToPlatform("getLoginSdkList");
  Value list;
  if (answer.ok) {
    if (Result<Value> decoded = parseJson(answer.text); decoded) list = std::move(*decoded);
  }
  app().showModal("LoginView", {{"list", list}}, {.opacity = kNoBackdrop});
}

// Divides by 1024 and keeps two decimals: 1536 bytes give "1.50KB", and 1048576 bytes are exactly
// 1024 kilobytes, so they fall to the second branch as "1.00MB".
std::string splashScene::sizeText(int64_t bytes) {
  const double kilobytes = static_cast<double>(bytes) / 1024;
  char text[32];
  if (kilobytes < 1024) {
    std::snprintf(text, sizeof text, "%.2fKB", kilobytes);
  } else {
    std::snprintf(text, sizeof text, "%.2fMB", kilobytes / 1024);
  }
  return text;
}

}  // namespace hm
