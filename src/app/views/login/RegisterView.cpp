/*
 * Checks the registration form and hands a valid name and password to the account proxy. A failed
 * check shows one tip and leaves the screen open, while the proxy's success event opens the notice
 * and closes it.
 */
#include "app/views/login/RegisterView.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/proxys/login/AccountProxy.h"
#include "engine/ui/TextField.h"

namespace hm {

HM_REGISTER_SCREEN(RegisterView);

void RegisterView::onCreate() {
  createUILayer("login/registerView");
  onTap("btnClose", [this] {
    app().showModal("LoginView", {}, {.opacity = kNoBackdrop});
    close();
  });
  onTap("btnRegister", [this] { submit(); });
}

void RegisterView::submit() {
  const std::string name = widget<TextField>("tfName")->text();
  const std::string password = widget<TextField>("tfPassword1")->text();
  const std::string again = widget<TextField>("tfPassword2")->text();
  // The first failing test wins, so a form left wholly empty reports only the missing name. The
  // two passwords are compared once both are known to be filled.
  const char* problem = name.empty()        ? "USERNAME_IS_NULL"
                        : password.empty()  ? "PASSWORD1_IS_NULL"
                        : again.empty()     ? "PASSWORD2_IS_NULL"
                        : password != again ? "PASSWORD1_2_NOT_EQUAL"
                                            : nullptr;
  if (problem) return app().showTips(texts().msg(problem));
  auto accounts = app().createProxy<AccountProxy>();
  // Registered before the request goes out, so the success event has a listener by then.
  listen(accounts, [this](const AccountRegisterSuccess&) {
    app().showModal("NoticeView");
    close();
  });
  accounts->registerAccount(name, password);
}

}  // namespace hm
