#pragma once
// When the shops restock, as the shop screens count down to it: the general shop at 9, 12,
// 18 and 21 o'clock, the coin shops at 21; and the countdown text "3:05:09".
#include <cstdint>
#include <string>

namespace hm {

// Seconds until the next restock; `dayStart` is today's start in server time. At exactly
// 21:00 the general shop's next restock is now (0 seconds left).
int64_t secondsToRestock(int64_t now, int64_t dayStart, bool generalShop);

// The price of a paid refresh after `done` refreshes today: `base` × ⌈9m / (m + 27)⌉ with
// m = done + 1, in whole numbers (1× for the first three, 2× up to the seventh, …).
int64_t refreshPrice(int64_t base, int64_t done);

// Hours unpadded, minutes and seconds in two digits; never below 0:00:00.
std::string countdownText(int64_t seconds);

}  // namespace hm
