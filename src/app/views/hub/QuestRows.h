#pragma once
// The rows that the main and daily quest screens share: a list filled from a hidden row
// template of the layout, and a row's icon, bar, count and two reward slots.
#include <cstdint>
#include <functional>
#include <string>

namespace hm {

class TableCell;
class TableView;
class ViewBase;
class Widget;

class QuestRows {
 public:
  // Fills `list` from its child "templatePanel": `count` rows, `fill` shows row i, and
  // `touched(i, name)` runs when the row's "btnGet" or "btnGo" is touched.
  static void setUp(TableView& list, std::function<size_t()> count,
                    std::function<void(TableCell&, size_t)> fill,
                    const std::function<void(size_t, const std::string&)>& touched);
  // The step's icon, name and description.
  static void showHeading(TableCell& row, const std::string& icon, const std::string& name,
                          const std::string& desc);
  // The bar at floor(count / goal × 100) percent and "count/goal".
  static void showProgress(TableCell& row, int64_t count, int64_t goal);
  // "count/goal", the count held at the goal once it is reached.
  static std::string progressText(int64_t count, int64_t goal);
  // The reward string's first two entries in the slots; a slot without an entry is hidden.
  static void showRewards(ViewBase& screen, TableCell& row, const std::string& rewards);
  static void showLocks(TableCell& row, bool locked);
  static std::string iconPicture(const std::string& icon);
};

}  // namespace hm
