#pragma once
// The alert: a message, plain or in rich segments, with up to two buttons and a callback
// that learns which was pressed, before the alert closes. The same screen serves as the tip
// (only its close button, on a transparent background).
#include <functional>

#include "app/frame/Alerts.h"
#include "app/frame/ViewBase.h"

namespace hm {

class AlertView : public ViewBase, public AlertScreen {
 public:
  static constexpr const char* kClass = "AlertView";

  void onCreate() override;
  void fill(const AlertParams& params) override;

 private:
  void press(bool ok);
  void setText(const Value& text);

  std::function<void(bool)> callback_;
};

}  // namespace hm
