#pragma once
// The reward popup: the gains of a reply as icons that fade in one after another, four to a
// page; a hero among them is revealed first (`GetHeroView`), and its icon follows once the
// reveal is closed. The button shows the next page, then closes the popup.
//
//   app().showModal<GetItemsListView>({.items = GainedItemEntry::listOf(reply.retval())});
#include <deque>
#include <vector>

#include "app/frame/ViewBase.h"
#include "app/models/GainedItemEntry.h"

namespace hm {

class ImageView;

class GetItemsListView : public ViewBase {
 public:
  static constexpr const char* kClass = "GetItemsListView";
  static constexpr int kPageLength = 4;
  static constexpr float kPageWidth = 705;
  static constexpr float kIconsAt = 260;

  struct Params {
    std::vector<GainedItemEntry> items;
    bool goon = false;  // the next page of the same popup
  };

  using ViewBase::update;
  void onCreate() override;
  void onModalClose() override;
  // A reply's result, with its `item_list`, when opened by name.
  void update(const Value& result) override;
  void update(const Params& params);
  // Shows the next gain, or first reveals the hero it brings.
  void addItem();
  void fadeOutCompleted();

  // The gains not yet shown, in order.
  const std::deque<GainedItemEntry>& remaining() const { return remaining_; }

 private:
  void showIcon(const GainedItemEntry& entry);
  void turnPage();

  std::deque<GainedItemEntry> remaining_;
  int pageLength_ = 0;
  int index_ = 0;
  int page_ = 0;
  std::vector<ImageView*> icons_;
};

}  // namespace hm
