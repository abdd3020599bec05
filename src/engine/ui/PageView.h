#pragma once
// Pages side by side, one in view at a time: a swipe turns to the next or previous page and
// the view settles on it; code can turn pages too. Each page is as large as the view.
#include <functional>
#include <memory>
#include <vector>

#include "engine/ui/ScrollView.h"

namespace hm {

class PageView : public ScrollView {
 public:
  PageView();

  Widget* addPage(std::unique_ptr<Widget> page);
  void removeAllPages();
  size_t pageCount() const { return pages_.size(); }
  Widget* page(size_t index) const { return index < pages_.size() ? pages_[index] : nullptr; }
  size_t currentPage() const { return current_; }
  void scrollToPage(size_t index, double seconds = 0.3);
  // The page in view changed (after a swipe or scrollToPage).
  void onPageChanged(std::function<void(size_t)> fn) { changedFn_ = std::move(fn); }

  void setContentSize(Size size) override;

 protected:
  Vec2 restingOffset(Vec2 projected) const override;
  void offsetChanged() override;
  void dragStarted() override { dragPage_ = current_; }
  std::unique_ptr<Node> cloneSelf() const override;

 private:
  void arrange();

  std::vector<Widget*> pages_;
  size_t current_ = 0;
  size_t dragPage_ = 0;  // the page a swipe started on
  std::function<void(size_t)> changedFn_;
};

}  // namespace hm
