/*
 * Shows a page of rich segments in a vertical scroll view built to the size of its panel.
 */
#include "app/views/common/DescView.h"

#include "app/frame/ClassRegistry.h"
#include "app/views/common/SegmentText.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollView.h"

namespace hm {

HM_REGISTER_SCREEN(DescView);

namespace {
constexpr const char* kFont = "Miui-Bold";
}

void DescView::onCreate() {
  createUILayer("popup/descView");
  onTap("btnClose", [this] { close(); });
}

void DescView::update(const Params& params) {
  widget("lblPanel")->addChild(createDetailView(params.detail));
}

std::unique_ptr<ScrollView> DescView::createDetailView(const RichSegments& detail) {
  const Size size = widget("lblPanel")->contentSize();
  auto view = std::make_unique<ScrollView>();
  view->setDirection(ScrollDirection::Vertical);
  view->setAnchor({0, 0});
  view->setContentSize(size);
  view->setBarVisible(false);

  auto rich = std::make_unique<RichText>();
  rich->setDefaults({.font = kFont, .size = kTextSize, .color = Color::white()});
  // The width is fixed before measuring, because wrapping decides the height that sizes the scroll
  // area.
  rich->setFixedWidth(size.width);
  rich->setLineSpacing(kLineSpacing);
  SegmentText::append(*rich, detail);
  const Size text = rich->measure();
  rich->setAnchor({0, 0});
  rich->setPosition(0, 0);
  // A short page sits at the top; a long one opens at its first line.
  view->setInnerSize({size.width, std::max(text.height, size.height)});
  // Positions count upward from the bottom edge: in a panel 400 high, a text of 300 is raised by
  // 100 to touch the top. A text of 900 stays at 0 and makes the inner area 900 high.
  if (text.height < size.height) rich->setPosition(0, size.height - text.height);
  view->content().addChild(std::move(rich));
  view->scrollToTop();
  return view;
}

}  // namespace hm
