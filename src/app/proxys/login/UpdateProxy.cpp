/*
 * Asks the login server for the patches this build needs, sending the revision, the native code
 * width and the version code. A good reply becomes an event; a failure becomes an alert with a
 * single button, which either starts the platform's package update or quits.
 */
#include "app/proxys/login/UpdateProxy.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "platform/DesktopPlatform.h"

namespace hm {

HM_REGISTER_SERVICE(UpdateProxy);

void UpdateProxy::getList(const std::string& revision) {
  // The client has to be pointed at the login server before the call is made.
  app().setRemoteClientConfig(app().getRemoteServerUrl(), kLoginServer);
  const Value body{{"version", revision},
                   {"bytecode", app().context().platform().native().codeWidth},
                   {"code", app().versionCode()}};
  call(
      "patch.getList", body,
      [this](const Reply& reply) { dispatch(UpdateGetPatchListSuccess{reply.retval()}); },
      [this](const CallFailure& failure) {
        // Copied out of the failure, because the alert's callback runs later, when the player
        // answers.
        const Value package = failure.record["package"];
        // All three must hold: a refusal by the server, this code, and a package to hand over.
        // Otherwise the button quits the game.
        const bool fullPackage = failure.kind == FailureKind::Command &&
                                 failure.code() == kFullPackageNeeded && package.present();
        app().showAlert({.text = failure.msg(),
                         .callback =
                             [this, fullPackage, package, self = shared_from_this()](bool) {
                               if (fullPackage) {
                                 app().bridge().callToPlatform("invokeAutoUpdate", package);
                               } else {
                                 app().quit();
                               }
                             },
                         .btnOk = {.title = texts().msg(fullPackage ? "ALERT_BUTTON_TEXT_OK"
                                                                    : "ALERT_BUTTON_TEXT_EXIT")},
                         .btnClose = {.hidden = true}});
      });
}

}  // namespace hm
