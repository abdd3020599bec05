/*
 * Shows the hourglass and reports how the wait ended: the timer started in update and the close
 * button both lead to answer, and whichever comes first uses up callback_.
 */
#include "app/views/activity/CheckView.h"

#include "app/frame/ClassRegistry.h"
#include "app/frame/TextTables.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/ui/Text.h"

namespace hm {

HM_REGISTER_SCREEN(CheckView);

void CheckView::onCreate() {
  createUILayer("activity/checkView");
  widget<Text>("lblText")->setText(texts().tip("FIVE_STARS_CHECK"));
  Widget* holder = widget("pnl_heroSkeleton");
  auto* glass = holder->addChild(std::make_unique<SkeletonNode>("activity/hourglass"));
  glass->setPosition(holder->contentSize().width / 2, 0);
  glass->play("animation", true);
  onTap("btnClose", [this] { answer(false); });
}

// The timer goes with the dialog, so one closed early never answers true.
void CheckView::update(const Params& params) {
  callback_ = params.callback;
  after(kSeconds, [this] { answer(true); });
}

void CheckView::answer(bool ran) {
  // The callback is taken out before close, so a second call finds none and the last line needs no
  // member of the view.
  auto callback = std::move(callback_);
  callback_ = nullptr;
  close();
  if (callback) callback(ran);
}

}  // namespace hm
