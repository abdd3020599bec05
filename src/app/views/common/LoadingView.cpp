/*
 * Hides its spinner and label at creation and shows them from a timer. `update` only stores the
 * text, which `showSpinner` puts up when the second is over; `setText` shows its text at once,
 * without waiting for the timer.
 */
#include "app/views/common/LoadingView.h"

#include "app/frame/ClassRegistry.h"
#include "engine/actions/Action.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace hm {

HM_REGISTER_SCREEN(LoadingView);

void LoadingView::onCreate() {
  createUILayer("common/loadingView");
  widget("lblText")->setVisible(false);
  widget("imgCircle")->setVisible(false);
  after(kShowAfterSeconds, [this] { showSpinner(); });
}

void LoadingView::update(const Value& data) {
  text_ = data["text"].text();
}

void LoadingView::showSpinner() {
  Widget* spinner = widget("imgCircle");
  spinner->setVisible(true);
  spinner->runAction(repeatForever(rotateBy(2, 360)));
  // Without a stored text the label stays as it is.
  if (!text_.empty()) setText(text_);
}

void LoadingView::setText(const std::string& text) {
  auto* label = widget<Text>("lblText");
  label->setVisible(true);
  label->setText(text);
}

}  // namespace hm
