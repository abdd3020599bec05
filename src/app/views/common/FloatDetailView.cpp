/*
 * Fills one tooltip panel and places it beside the node that asked for it. `show` closes the panel
 * stored under `kClass` before opening another; `update` keeps the sender before it sets the text,
 * because `setText` positions the panel by it.
 */
#include "app/views/common/FloatDetailView.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "engine/ui/Tooltip.h"

namespace hm {

HM_REGISTER_SCREEN(FloatDetailView);

namespace {
constexpr const char* kPanelPicture = "images/ui/inset_dark.png";
constexpr double kRefreshSeconds = 1;
}  // namespace

FloatDetailView* FloatDetailView::show(AppBase& app, Params params) {
  closeCurrent(app);
  return app.showModal<FloatDetailView>(std::move(params), {.opacity = kNoBackdrop});
}

void FloatDetailView::closeCurrent(AppBase& app) {
  if (ViewBase* open = app.storedView(kClass)) open->close();
}

void FloatDetailView::onCreate() {
  createUILayer("popup/floatDetailView");
  auto tip = std::make_unique<Tooltip>();
  tip->setBackgroundPicture(kPanelPicture);
  tip_ = activePanel()->addChild(std::move(tip));
}

void FloatDetailView::update(const Params& params) {
  sender_ = params.sender;
  func_ = params.func;
  tip_->setPicture(params.picture);
  setText(params.text);
  if (params.isOpenTime) {
    // The first call comes at once, so a timed text does not wait a second for the timer.
    refresh();
    every(kRefreshSeconds, [this] { refresh(); });
  }
}

void FloatDetailView::refresh() {
  if (func_) func_(*this);
}

void FloatDetailView::setText(std::string text) {
  tip_->setText(std::move(text));
  // With the sender gone the text still changes, but the panel is not moved.
  if (Node* sender = sender_.get()) tip_->showBeside(*sender);
}

const std::string& FloatDetailView::text() const {
  return tip_->text();
}

}  // namespace hm
