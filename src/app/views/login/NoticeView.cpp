/*
 * Fetches the announcement through NoticeProxy and lays it out as rich text inside a scroll view.
 * The request follows a frame after the screen is built, and its answer replaces whatever the
 * scroll view held.
 */
#include "app/views/login/NoticeView.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/proxys/login/NoticeProxy.h"
#include "base/Strings.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollView.h"

namespace hm {

HM_REGISTER_SCREEN(NoticeView);

namespace {
constexpr float kMargin = 5;
}

void NoticeView::onCreate() {
  createUILayer("login/noticeView");
  auto notices = app().createProxy<NoticeProxy>();
  listen(notices, [this](const NoticeGetSuccess& notice) { showNotice(notice.content); });
  // The listener is attached before the request, and the captured proxy stays alive until the next
  // frame.
  nextFrame([notices] { notices->getNotice(); });
  onTap("btnClose", [this] {
    app().showModal("RealmView", {}, {.opacity = kNoBackdrop});
    close();
  });
}

// White lines from the top; a notice taller than the board scrolls.
void NoticeView::showNotice(const std::string& content) {
  auto* view = widget<ScrollView>("svText");
  view->setBarVisible(false);
  const Size window = view->contentSize();
  auto rich = std::make_unique<RichText>();
  rich->setDefaults({.font = "Arial-BoldMT", .size = 16, .color = Color::white()});
  rich->setFixedWidth(window.width - 2 * kMargin);
  rich->setLineSpacing(10);
  for (const std::string& line : split(content, '\n')) {
    rich->addText({.text = line});
    rich->addBreak();
  }
  const Size text = rich->measure();
  rich->setAnchor({0, 0});
  // The anchor is the lower left corner and y grows upwards. In a window 300 high, a text of 120
  // sits at y 180 so that its top meets the window's top; a text of 400 sits at 5 in an inner area
  // 410 high.
  if (text.height < window.height) {
    rich->setPosition(kMargin, window.height - text.height);
    view->setInnerSize(window);
  } else {
    rich->setPosition(kMargin, kMargin);
    view->setInnerSize({window.width, text.height + 2 * kMargin});
  }
  view->content().removeAllChildren();
  view->content().addChild(std::move(rich));
}

}  // namespace hm
