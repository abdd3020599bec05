#pragma once
// The activity reward service: the claim records of every reward activity (one per catalog,
// kept on the role) and the top-up and spending sums, loaded at sign-in and on the activity
// list; the claims of every track, login gift, lottery stage, exchange and rate-the-app step;
// the activity shop and the skin shop. The server decides each claim; the service copies the
// claim state the reply carries into the catalog's record, shows the reward and announces one
// event per command.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/frame/ProxyBase.h"
#include "tables/content/RewardCatalog.h"

namespace hm {

class Node;

// Every event carries the reply's result.
#define HM_REWARD_EVENT(Type, Name)            \
  struct Type {                                \
    static constexpr const char* kName = Name; \
    Value retval;                              \
  };
HM_REWARD_EVENT(ActivityRewardInfoSuccess, "ACTIVITY_REWARD_INFO_SUCCESS")
HM_REWARD_EVENT(ActivityRewardGetInfoSuccess, "ACTIVITY_REWARD_GET_INFO_SUCCESS")
HM_REWARD_EVENT(TodayChargeSuccess, "TODAY_CHARGE_SUCCESS")
HM_REWARD_EVENT(FirstRewardSuccess, "FIRST_REWARD_SUCCESS")
HM_REWARD_EVENT(LoginRewardSuccess, "LOGIN_REWARD_SUCCESS")
HM_REWARD_EVENT(ContinuityLoginRewardSuccess, "CONTINUITY_LOGIN_REWARD_SUCCESS")
HM_REWARD_EVENT(ChargeRewardSuccess, "CHARGE_REWARD_SUCCESS")
HM_REWARD_EVENT(ConsumeRewardSuccess, "CONSUME_REWARD_SUCCESS")
HM_REWARD_EVENT(DayLoginRewardSuccess, "DAY_LOGIN_REWARD_SUCCESS")
HM_REWARD_EVENT(ChargeHeroRewardSuccess, "CHARGE_HERO_REWARD_SUCCESS")
HM_REWARD_EVENT(DailyChargeRewardSuccess, "DAILY_CHARGE_REWARD_SUCCESS")
HM_REWARD_EVENT(LimitChargeRewardSuccess, "LIMIT_CHARGE_REWARD_SUCCESS")
HM_REWARD_EVENT(LevelRewardSuccess, "LEVEL_REWARD_SUCCESS")
HM_REWARD_EVENT(PowerRewardSuccess, "POWER_REWARD_SUCCESS")
HM_REWARD_EVENT(TowerRewardSuccess, "TOWER_REWARD_SUCCESS")
HM_REWARD_EVENT(LotteryStoneRewardSuccess, "LOTTERY_STONE_REWARD_SUCCESS")
HM_REWARD_EVENT(LotteryGoldRewardSuccess, "LOTTERY_GOLD_REWARD_SUCCESS")
HM_REWARD_EVENT(ExchangeSuccess, "EXCHANGE_SUCCESS")
HM_REWARD_EVENT(SmashingEggsSuccess, "SMASHING_EGGS_SUCCESS")
HM_REWARD_EVENT(FiveStarsClickSuccess, "FIVE_STARS_CLICK_SUCCESS")
// The market visit was not acknowledged (the tip or alert has been shown).
HM_REWARD_EVENT(FiveStarsClickFailed, "FIVE_STARS_CLICK_FAILED")
HM_REWARD_EVENT(FiveStarsCheckSuccess, "FIVE_STARS_CHECK_SUCCESS")
HM_REWARD_EVENT(FiveStarsRewardSuccess, "FIVE_STARS_REWARD_SUCCESS")
HM_REWARD_EVENT(BetaRewardSuccess, "BETA_REWARD_SUCCESS")
HM_REWARD_EVENT(ShopInfoSuccess, "SHOP_INFO_SUCCESS")
HM_REWARD_EVENT(ShopRefreshSuccess, "SHOP_REFRESH_SUCCESS")
HM_REWARD_EVENT(ShopBuySuccess, "SHOP_BUY_SUCCESS")
HM_REWARD_EVENT(ShopSkinInfoSuccess, "SHOP_SKIN_INFO_SUCCESS")
HM_REWARD_EVENT(ShopSkinBuySuccess, "SHOP_SKIN_BUY_SUCCESS")
#undef HM_REWARD_EVENT

class ActivityRewardProxy : public ProxyBase {
 public:
  static constexpr const char* kClass = "ActivityRewardProxy";
  // A flag record this service makes before the server sent one: one "0" per track row.
  static constexpr size_t kFreshFlags = 18;

  void init() override;
  void clearData() override;
  void getInfo();
  void getTodayCharge();
  void first_charge();
  void login_reward(Node* sender = nullptr);
  void continuity_login_reward(Node* sender = nullptr);
  void charge_reward(int sort);
  void consume_reward(int sort);
  void activity_day_login(Node* sender = nullptr);
  void daily_charge_hero(Node* sender = nullptr);
  void daily_charge_reward(int sort);
  void activity_charge_reward(int id);
  void level_reward(int idx);
  void power_reward(int idx, int64_t power);
  void tower_reward(int idx);
  void activity_lottery_stone(Node* sender = nullptr);
  void activity_lottery_gold(Node* sender = nullptr);
  void activity_exchange(int id, int times);
  void activity_smashing_eggs();
  // Opens the app market first; false (nothing sent) unless it reports success.
  bool activity_five_stars_click();
  // `ok`: whether the five-second check ran to its end; none sends no `ok`.
  void activity_five_stars_check(std::optional<int> ok = std::nullopt);
  void activity_five_stars(int idx);
  void getBetaReward();
  void shop_info();
  void shop_refresh();
  void shop_buy(int id);
  void shop_skin_info();
  void shop_skin_buy(int id, int sort);

 private:
  enum class Copy { SortAndStamp, FlagsAndStamp, StampOnly };
  using Dispatch = std::function<void(const Value& retval)>;
  void load(const char* command, bool loading, Dispatch done);
  // A claim of a catalog: the record made when missing, the reply's fields copied, the reward
  // popup, then the event.
  void claim(const char* command, Value data, RewardCatalog catalog, Copy copy, bool popup,
             Node* sender, Dispatch done);
  Value& record(RewardCatalog catalog, Value fresh);
};

}  // namespace hm
