// The auction tabs' own rules: which time label a listing shows, which price texts count as a
// number, and the custody fee a price implies (the region's fixed fee or its share).
#include <gtest/gtest.h>

#include "app/views/shop/AuctionTabs.h"
#include "tables/content/MapTables.h"

namespace hm {
namespace {

TEST(AuctionRulesTest, RemainingTimesFallIntoTheirLabels) {
  constexpr int64_t hour = 3600;
  const struct {
    int64_t remaining;
    int bucket;
  } cases[] = {{48 * hour, 1},    {48 * hour - 1, 2}, {24 * hour, 2},        {8 * hour, 3},
               {8 * hour - 1, 4}, {hour / 2, 4},      {int64_t{29} * 60, 5}, {0, 5},
               {-hour, 5},        {90 * hour, 1}};
  for (const auto& c : cases) {
    EXPECT_EQ(AuctionTabs::timeBucket(c.remaining), c.bucket) << c.remaining;
  }
}

TEST(AuctionRulesTest, OnlyAWholeFiniteNumberIsAPrice) {
  EXPECT_EQ(AuctionTabs::parsePrice("100"), 100.0);
  EXPECT_EQ(AuctionTabs::parsePrice(" 40 "), 40.0);
  EXPECT_EQ(AuctionTabs::parsePrice("1.5"), 1.5);
  for (const char* text : {"", " ", "abc", "12abc", "inf", "nan", "1e999", "--3"}) {
    EXPECT_FALSE(AuctionTabs::parsePrice(text).has_value()) << text;
  }
}

TEST(AuctionRulesTest, TheFeeIsTheFixedFeeOrTheShareWhicheverIsMore) {
  MapCatalogRow region;
  region.auction_fee = 5;
  region.auction_fee_Per = 10;
  EXPECT_EQ(AuctionTabs::fee(region, 40), 5);
  EXPECT_EQ(AuctionTabs::fee(region, 100), 10);
  EXPECT_EQ(AuctionTabs::fee(region, 109), 10);
  EXPECT_EQ(AuctionTabs::fee(region, 1.5), 5);
}

}  // namespace
}  // namespace hm
