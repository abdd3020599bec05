#pragma once
// Registration of a new account: a name and a password typed twice. A registered account is
// signed in at once and goes on to the notice board.
#include "app/frame/ViewBase.h"

namespace hm {

class RegisterView : public ViewBase {
 public:
  static constexpr const char* kClass = "RegisterView";
  void onCreate() override;

 private:
  void submit();
};

}  // namespace hm
