#pragma once
// The first scene: the logo, the build's version and the publication notice. It waits until
// the platform knows the game server's address, asks for the patches this build needs, and
// then offers them or opens the sign-in screen over itself.
#include <string>

#include "app/frame/ViewBase.h"

namespace hm {

class UpdateProxy;

class splashScene : public ViewBase {
 public:
  static constexpr const char* kClass = "splashScene";

  void onCreate() override;

  // "%.2fKB" below one megabyte, else "%.2fMB".
  static std::string sizeText(int64_t bytes);

 private:
  void showLogo();
  void waitForServerAddress();
  void onPatchList(const Value& retval);
  void offerUpdate(const Value& retval);
  void openSignIn();

  std::string revision_;
};

}  // namespace hm
