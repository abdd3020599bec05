/*
 * Plain arithmetic on seconds counted from the day's start, with no state of its own.
 */
#include "app/views/shop/ShopClock.h"

#include <algorithm>

namespace hm {

namespace {
constexpr int64_t kHour = 3600;
}

int64_t secondsToRestock(int64_t now, int64_t dayStart, bool generalShop) {
  if (generalShop) {
    for (int64_t hour : {9, 12, 18}) {
      if (dayStart + hour * kHour > now) return dayStart + hour * kHour - now;
    }
    if (dayStart + 21 * kHour >= now) return dayStart + 21 * kHour - now;
    // Hour 33 is 9:00 of the next day.
    return dayStart + 33 * kHour - now;
  }
  // At exactly 21:00 the coin shops already count a full day to hour 45.
  const int64_t target =
      now < dayStart + 21 * kHour ? dayStart + 21 * kHour : dayStart + 45 * kHour;
  return target - now;
}

int64_t refreshPrice(int64_t base, int64_t done) {
  const int64_t m = std::max<int64_t>(0, done) + 1;
  // Adding the divisor less one rounds the division up: m = 4 gives 66 / 31 = 2.
  return base * ((9 * m + m + 26) / (m + 27));
}

std::string countdownText(int64_t seconds) {
  seconds = std::max<int64_t>(0, seconds);
  const int64_t minutes = seconds / 60 % 60, rest = seconds % 60;
  std::string text = std::to_string(seconds / kHour) + ":";
  if (minutes < 10) text += "0";
  text += std::to_string(minutes) + ":";
  if (rest < 10) text += "0";
  return text + std::to_string(rest);
}

}  // namespace hm
