/*
 * Lays pages edge to edge in the scrolled content and tracks which one is nearest the view.
 * Adding, removing or resizing runs arrange, which places the pages and puts the offset back on
 * the current one. Offset changes arrive in offsetChanged, which updates the current page and
 * reports it, while restingOffset picks where a swipe settles, counted from the page it began on.
 */
#include "engine/ui/PageView.h"

#include <algorithm>
#include <cmath>

namespace hm {

PageView::PageView() {
  setDirection(ScrollDirection::Horizontal);
  setBarVisible(false);
}

Widget* PageView::addPage(std::unique_ptr<Widget> page) {
  Widget* raw = content().addChild(std::move(page));
  pages_.push_back(raw);
  arrange();
  return raw;
}

void PageView::removeAllPages() {
  // The list holds bare pointers, so it is emptied as soon as the pages leave their parent.
  for (Widget* page : pages_) page->removeFromParent();
  pages_.clear();
  current_ = 0;
  arrange();
}

void PageView::setContentSize(Size size) {
  ScrollView::setContentSize(size);
  arrange();
}

void PageView::arrange() {
  const Size view = contentSize();
  for (size_t i = 0; i < pages_.size(); ++i) {
    pages_[i]->setAnchor({0, 0});
    pages_[i]->setContentSize(view);
    pages_[i]->setPosition(static_cast<float>(i) * view.width, 0);
  }
  setInnerSize({view.width * static_cast<float>(std::max<size_t>(1, pages_.size())), view.height});
  // Offsets run negative: in a view 320 wide, page 2 rests at x = -640.
  setOffset({-static_cast<float>(current_) * view.width, 0});
}

void PageView::scrollToPage(size_t index, double seconds) {
  if (pages_.empty()) return;
  index = std::min(index, pages_.size() - 1);
  setOffset({-static_cast<float>(index) * contentSize().width, 0}, seconds);
}

// A swipe turns at most one page, and any swipe past a fifth of the width turns one.
Vec2 PageView::restingOffset(Vec2 projected) const {
  const float width = contentSize().width;
  if (width <= 0 || pages_.empty()) return projected;
  const float from = -static_cast<float>(dragPage_) * width;
  // With a width of 300 and a swipe from page 1, a projected x of -370 has moved -70, past the
  // limit of -60, so page 2 is chosen and the view rests at -600.
  const float moved = projected.x - from;
  long target = static_cast<long>(dragPage_);
  if (moved < -width / 5) ++target;
  if (moved > width / 5) --target;
  target = std::clamp<long>(target, 0, static_cast<long>(pages_.size()) - 1);
  return {-static_cast<float>(target) * width, projected.y};
}

void PageView::offsetChanged() {
  const float width = contentSize().width;
  if (width <= 0 || pages_.empty()) return;
  const auto nearest = static_cast<size_t>(
      std::clamp<long>(std::lround(-offset().x / width), 0, static_cast<long>(pages_.size()) - 1));
  if (nearest == current_) return;
  // Stored before the callback runs, so currentPage already gives the new page there.
  current_ = nearest;
  if (changedFn_) changedFn_(current_);
}

std::unique_ptr<Node> PageView::cloneSelf() const {
  auto copy = std::make_unique<PageView>();
  copyScrollStateTo(*copy);
  return copy;
}

}  // namespace hm
