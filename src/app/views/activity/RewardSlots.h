#pragma once
// The item panels of the hub's gift screens: "itemPnl1".."itemPnlN", each with "imgIcon",
// "imgFrame" and "lblAmount", showing the entries of one reward; panels past the last entry
// hide, and a touch on one shows what it gives.
#include <string>
#include <vector>

namespace hm {

class ViewBase;
class Widget;
struct RewardEntry;

struct RewardSlots {
  static void fill(ViewBase& view, Widget& holder, const std::vector<RewardEntry>& entries,
                   int slots);
};

}  // namespace hm
