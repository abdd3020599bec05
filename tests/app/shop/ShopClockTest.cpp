// The shops' restock clock and refresh prices: the general shop restocks at 9, 12, 18 and 21,
// the coin shops at 21, with 0:00:00 shown at exactly 21:00; refreshes cost more as the day
// goes on.
#include <gtest/gtest.h>

#include "app/views/shop/ShopClock.h"

namespace hm {
namespace {

constexpr int64_t kDay = 1'800'000'000;  // a day's start
constexpr int64_t at(int hour, int minute = 0, int second = 0) {
  return kDay + int64_t{hour} * 3600 + int64_t{minute} * 60 + second;
}

TEST(ShopClockTest, EachShopCountsDownToItsNextRestock) {
  const struct {
    int64_t now;
    bool general;
    const char* shown;
  } cases[] = {
      {at(20, 59, 30), true, "0:00:30"}, {at(20, 59, 30), false, "0:00:30"},
      {at(21, 0, 30), true, "11:59:30"}, {at(21, 0, 30), false, "23:59:30"},
      {at(21), true, "0:00:00"},         {at(21), false, "24:00:00"},
      {at(8, 55, 51), true, "0:04:09"},  {at(9), true, "3:00:00"},
      {at(12, 30), true, "5:30:00"},     {at(0), false, "21:00:00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(countdownText(secondsToRestock(c.now, kDay, c.general)), c.shown)
        << c.now - kDay << (c.general ? " general" : " coins");
  }
  EXPECT_EQ(countdownText(-5), "0:00:00");
}

TEST(ShopClockTest, RefreshesCostMoreAsTheDayGoesOn) {
  const struct {
    int64_t done, price;
  } cases[] = {{0, 20},  {2, 20},  {3, 40},   {6, 40},   {7, 60},   {12, 60},
               {13, 80}, {20, 80}, {21, 100}, {32, 100}, {33, 120}, {1000000, 180}};
  for (const auto& c : cases) EXPECT_EQ(refreshPrice(20, c.done), c.price) << c.done;
}

}  // namespace
}  // namespace hm
