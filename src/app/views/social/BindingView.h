#pragma once
// Binding another player's invitation code, once, for a welcome gift; the dialog closes on
// the gift's popup and stays open, text as typed, when the server refuses the code.
#include <memory>

#include "app/frame/ViewBase.h"

namespace hm {

class InviteProxy;

class BindingView : public ViewBase {
 public:
  static constexpr const char* kClass = "BindingView";
  void onCreate() override;

 private:
  std::shared_ptr<InviteProxy> invite_;
};

}  // namespace hm
