// The bag as a player uses it against the real realm: boxes opened from the use popup pay
// what the reward popup shows, a whole stack sold brings its gold and leaves the grid, and
// a stack that is gone can be neither used nor sold.
#include <gtest/gtest.h>

#include <algorithm>

#include "HeroesJourney.h"
#include "app/frame/AppBase.h"
#include "app/models/Role.h"
#include "app/views/inventory/ItemQuantityPopups.h"
#include "app/views/inventory/StorageView.h"
#include "engine/ui/Button.h"

namespace hm::test {
namespace {

constexpr int kWoodenChest = 5001;
constexpr int kBeastFang = 4004;
constexpr int64_t kFangPrice = 30;
constexpr int kGoodsTab = 2;  // goods and usable items
constexpr int kMaterialsTab = 1;

class InventoryJourney : public HeroesJourney {
 protected:
  StorageView* storage() const { return dynamic_cast<StorageView*>(screen("StorageView")); }
  void openBag() {
    tap("btnStorage");
    stepUntil([this] { return storage() != nullptr; }, 120, "the bag");
    settleCalls();
  }
  // The grid position of a stack in the tab shown, or -1.
  int positionOf(int itemId) const {
    const auto& entries = storage()->entries();
    auto found = std::find_if(entries.begin(), entries.end(),
                              [itemId](const auto& e) { return !e.piece && e.itemId == itemId; });
    return found == entries.end() ? -1 : static_cast<int>(found - entries.begin());
  }
  void pick(int tab, int itemId) {
    tap("btn_team_" + std::to_string(tab + 1));
    const int at = positionOf(itemId);
    ASSERT_GE(at, 0) << "item " << itemId << " is not in tab " << tab;
    tapCell("tvItems", static_cast<size_t>(at));
    ASSERT_TRUE(storage()->selected());
    ASSERT_EQ(storage()->selected()->itemId, itemId);
  }
};

TEST_F(InventoryJourney, ThreeBoxesOpenedAtOncePayAndLeaveTheBag) {
  enterHub();
  giveItem(kWoodenChest, 3);
  openBag();
  pick(kGoodsTab, kWoodenChest);
  EXPECT_EQ(textOf("lblAmount"), "3");
  tap("btnUse");
  auto* popup = dynamic_cast<itemUseView*>(screen("itemUseView"));
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->maximum(), 3);
  tap("btnMax");
  EXPECT_EQ(textOf("lblNumber"), "3");
  tap("btnUse");
  settleCalls();
  EXPECT_EQ(screen("itemUseView"), nullptr) << "the popup closes on success";
  EXPECT_NE(screen("GetItemsListView"), nullptr) << "the reward popup shows the gains";
  EXPECT_EQ(savedItem(kWoodenChest), 0);
  EXPECT_EQ(role().itemAmount(kWoodenChest), 0);
  EXPECT_EQ(positionOf(kWoodenChest), -1) << "the empty stack left the grid";
}

TEST_F(InventoryJourney, SellingAWholeStackPaysItsGoldAndEmptiesTheCell) {
  enterHub();
  giveItem(kBeastFang, 6);
  openBag();
  const int64_t gold = role().getGold();
  pick(kMaterialsTab, kBeastFang);
  tap("btnSell");
  ASSERT_NE(screen("ItemSellView"), nullptr);
  EXPECT_EQ(textOf("lblNumber"), "6") << "the sale starts on the whole stack";
  EXPECT_EQ(textOf("lblGold"), std::to_string(6 * kFangPrice));
  tap("btnSell");
  settleCalls();
  EXPECT_EQ(screen("ItemSellView"), nullptr);
  EXPECT_EQ(role().getGold(), gold + 6 * kFangPrice);
  EXPECT_EQ(savedRole("gold"), gold + 6 * kFangPrice);
  EXPECT_EQ(savedItem(kBeastFang), 0);
  EXPECT_EQ(positionOf(kBeastFang), -1);
  // The detail still names the sold stack, now empty, and nothing more can be sold.
  EXPECT_EQ(textOf("lblAmount"), "0");
  EXPECT_FALSE(dynamic_cast<Button*>(find("btnSell")) &&
               dynamic_cast<Button*>(find("btnSell"))->enabled());
}

TEST_F(InventoryJourney, AnEmptyTabKeepsTheDetailAndSelectingInItClearsIt) {
  enterHub();
  openBag();
  ASSERT_NE(storage()->selected(), nullptr);
  tap("btn_team_4");  // the veteran holds no soul crystals
  EXPECT_TRUE(storage()->entries().empty());
  EXPECT_NE(storage()->selected(), nullptr) << "a tab switch keeps the entry shown";
  // What a use that empties the tab does: there is no first entry to fall back on.
  storage()->selectItemByIdx(1);
  EXPECT_EQ(storage()->selected(), nullptr);
  EXPECT_FALSE(showing("detailPanel"));
  EXPECT_FALSE(dynamic_cast<Button*>(storage()->widget("btnUse"))->enabled());
  EXPECT_FALSE(dynamic_cast<Button*>(storage()->widget("btnSell"))->enabled());
}

}  // namespace
}  // namespace hm::test
