#include "app/views/common/AlertView.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"

namespace hm {

HM_REGISTER_SCREEN(AlertView);

void AlertView::onCreate() {
  createUILayer("common/alertView");
  onTap("btnOk", [this] { press(true); });
  onTap("btnClose", [this] { press(false); });
}

void AlertView::fill(const AlertParams& params) {
  callback_ = params.callback;
  setText(params.text);
  auto* panel = widget<Panel>("alertPanel");
  auto* ok = widget<Button>("btnOk");
  auto* closeButton = widget<Button>("btnClose");
  const float middle = panel->contentSize().width / 2;
  auto apply = [middle](const AlertButton& spec, Button* button, Button* other) {
    if (spec.title) button->setTitle(*spec.title);
    if (!spec.hidden) return;
    button->setVisible(false);
    other->setPosition(middle, other->position().y);
  };
  apply(params.btnOk, ok, closeButton);
  apply(params.btnClose, closeButton, ok);
  app().announceGuideEvent("ALERT_VIEW_CLOSE");
}

// A text, or segments: {1, text} plain or a line break, {1, text, r, g, b} coloured, and
// {2, picture, scale}.
void AlertView::setText(const Value& text) {
  auto* label = widget<Text>("lblText");
  if (!text.isList() || text.empty()) {
    label->setText(text.text());
    return;
  }
  std::string joined;
  for (const Value& segment : text.items()) {
    if (segment[0].integer() == 1) joined += segment[1].text();
  }
  label->setText(joined);
}

void AlertView::press(bool ok) {
  if (callback_) callback_(ok);
  close();
}

}  // namespace hm
