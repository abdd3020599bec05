// The diamond mall's stock line: what is left of an offer's 20, never below nothing even when
// the realm counts more purchases than the mall's stock.
#include <gtest/gtest.h>

#include "app/views/shop/StoneShopView.h"

namespace hm {
namespace {

TEST(MallStockTest, TheStockLineCountsDownToZeroAndStaysThere) {
  EXPECT_EQ(StoneShopView::stockText(0), "20/20");
  EXPECT_EQ(StoneShopView::stockText(7), "13/20");
  EXPECT_EQ(StoneShopView::stockText(20), "0/20");
  EXPECT_EQ(StoneShopView::stockText(22), "0/20");
}

}  // namespace
}  // namespace hm
