#pragma once
// The sign-in screen: through a platform's sign-in service, with a user name and password,
// or at once with the token the last sign-in left. A successful sign-in opens the notice
// board; a failed one offers the choice again.
#include <string>
#include <vector>

#include "app/frame/ViewBase.h"

namespace hm {

class LoginView : public ViewBase {
 public:
  static constexpr const char* kClass = "LoginView";

  void onCreate() override;
  // {list}: the platform's sign-in services, as the splash screen received them.
  void update(const Value& data) override;

 private:
  void signInAutomatically();
  void signInWithPassword();
  void signInWithPlatform(const std::string& sdk);
  void listenTo(const std::shared_ptr<class AccountProxy>& accounts);
  void showAccountPanel();
  void showSdkList();
  void onSignInFailed();

  std::string token_;
  std::vector<std::string> sdks_;
  bool automatic_ = false;  // the platform named the service to sign in with
  std::string retrySdk_;    // what the enter button tries again
  std::string fail_;
};

}  // namespace hm
