#pragma once
// The tracks of the activity claims, numbered as the client and the realm both number them:
// the "catalog" of a claim record, and the record a claim command writes.

namespace hm {

enum class RewardCatalog {
  FirstCharge = 1,
  Login7Day = 2,
  TotalCharge = 3,
  TotalSpend = 4,
  DailyCharge = 5,
  ContinuityLogin = 7,
  FiveStars = 8,
  Power = 9,
  Tower = 10,
  Level = 100,
  LotteryStone = 101,
  LotteryGold = 102,
  DayLogin = 103,
  Exchange = 104,
  LimitCharge = 105,
  DailyChargeHero = 106,
};

}  // namespace hm
