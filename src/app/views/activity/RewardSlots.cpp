/*
 * Fills a fixed set of item panels from a reward's entries and makes each shown one open the
 * reward tip. With 4 slots and 2 entries, panels 1 and 2 are filled and 3 and 4 hidden; entries
 * beyond the slots are not shown.
 */
#include "app/views/activity/RewardSlots.h"

#include "app/frame/AppBase.h"
#include "app/frame/ViewBase.h"
#include "app/models/RewardEntry.h"
#include "app/views/common/ItemIcon.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace hm {

void RewardSlots::fill(ViewBase& view, Widget& holder, const std::vector<RewardEntry>& entries,
                       int slots) {
  for (int i = 0; i < slots; ++i) {
    auto* panel = holder.find<Widget>("itemPnl" + std::to_string(i + 1));
    const bool shown = static_cast<size_t>(i) < entries.size();
    panel->setVisible(shown);
    if (!shown) continue;
    const RewardEntry& entry = entries[static_cast<size_t>(i)];
    panel->find<ImageView>("imgIcon")->setPicture(entry.url);
    panel->find<ImageView>("imgFrame")->setPicture(ItemIcon::framePicture(entry.quality));
    panel->find<Text>("lblAmount")->setText(std::to_string(entry.amount));
    panel->setTag(i + 1);
    const Value tip{{"item_id", entry.itemId}, {"type", entry.type}};
    panel->setTouchEnabled(true);
    // The tip is copied into the handler, so the entries may go after this call; the view is held
    // by reference and must outlive the handler.
    panel->onTap([&view, tip] { view.app().showModal("MonthTipsView", tip); });
  }
}

}  // namespace hm
