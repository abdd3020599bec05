#include "app/views/common/AlertView.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichSegments.h"
#include "engine/ui/RichText.h"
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
  auto* ok = widget<Button>("btnOk");
  auto* closeButton = widget<Button>("btnClose");
  // A lone button stands in the middle of the alert.
  auto apply = [](const AlertButton& spec, Button* button, Button* other) {
    if (spec.title) button->setTitle(*spec.title);
    if (!spec.hidden) return;
    button->setVisible(false);
    LayoutParams place = other->layoutParams();
    place.xPercent = 0.5f;
    other->setLayoutParams(place);
    other->applyLayout();
  };
  apply(params.btnOk, ok, closeButton);
  apply(params.btnClose, closeButton, ok);
  app().announceGuideEvent("ALERT_VIEW_CLOSE");
}

// A text, or segments: {1, text} plain or a line break, {1, text, r, g, b} coloured, and
// {2, picture, scale}, laid out from the label's place.
void AlertView::setText(const Value& text) {
  auto* label = widget<Text>("lblText");
  if (!text.isList() || text.empty()) {
    label->setText(text.text());
    return;
  }
  auto rich = std::make_unique<RichText>();
  rich->setDefaults({.font = "Arial-BoldMT", .size = 24, .color = {66, 44, 41, 255}});
  rich->setLineSpacing(10);
  appendAlertSegments(*rich, text);
  rich->setAnchor({0, 0.5f});
  rich->setPosition(label->position().x - label->anchor().x * label->contentSize().width,
                    label->position().y);
  label->parent()->addChild(std::move(rich));
  label->setVisible(false);
}

void AlertView::press(bool ok) {
  if (callback_) callback_(ok);
  close();
}

}  // namespace hm
