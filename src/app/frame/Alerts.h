#pragma once
// The alert every feature opens: a message (plain, or rich segments) with up to two buttons
// and a callback that learns which one was pressed. Services open it through the
// application, which hands these parameters to the alert screen.
//
//   app().showAlert({.text = texts().msg("HTTP_STATUS_ERROR_0"),
//                    .callback = [this](bool ok) { ok ? retry() : giveUp(); }});
#include <functional>
#include <optional>
#include <string>

#include "app/frame/ModalOptions.h"
#include "base/Value.h"

namespace hm {

struct AlertButton {
  std::optional<std::string> title;  // the `ui` text of the alert when none
  bool hidden = false;
};

struct AlertParams {
  // A text, or a list of segments: {1, text}, {1, text, r, g, b} and {2, picture, scale}.
  Value text;
  // Called with true for the OK button and false for the close button, before it closes.
  std::function<void(bool ok)> callback;
  AlertButton btnOk;
  AlertButton btnClose;
  Backdrop opacity = kDarkBackdrop;
  std::optional<int> zorder;
};

// What the alert screen offers the application.
class AlertScreen {
 public:
  virtual ~AlertScreen() = default;
  virtual void fill(const AlertParams& params) = 0;
};

}  // namespace hm
