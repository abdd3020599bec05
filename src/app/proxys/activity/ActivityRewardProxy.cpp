/*
 * Sends the reward commands and, when a reply arrives, writes what it carries into the role before
 * announcing it. Most claims run through `claim`, which finds or makes the catalog's record,
 * copies the fields its copy mode allows, may show the popup and then calls back to dispatch the
 * event. `load` does the same job for the whole record list and the sums. The rate-the-app steps
 * and the exchange edit their records themselves, while the shop, egg and beta calls leave the
 * role alone and only pass the reply on. The role is the one shared state, so a listener can read
 * it as soon as its event arrives.
 */
#include "app/proxys/activity/ActivityRewardProxy.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/models/Role.h"
#include "app/proxys/hub/ShowTips.h"
#include "base/Json.h"
#include "platform/PlatformBridge.h"

namespace hm {

HM_REGISTER_SERVICE(ActivityRewardProxy);

namespace {

// `claim` puts this in front of the command it is given, so its callers pass the bare name:
// "level_reward" goes out as "activity_reward.level_reward". `load` and `getTodayCharge` take or
// spell the full name instead.
constexpr const char* kPrefix = "activity_reward.";

// The record a first claim of a catalog starts from: the flag tracks and the lotteries come
// with a string of unclaimed flags, the counted catalogs without.
Value freshRecord(RewardCatalog catalog) {
  // Zero `sort` and `stamp` stand until a reply carries its own. `claim` copies just the fields
  // that are there, so a reply without `stamp` leaves a new record at 0.
  Value fresh{{"catalog", static_cast<int>(catalog)}, {"sort", 0}, {"stamp", 0}};
  switch (catalog) {
    case RewardCatalog::DailyCharge:
    case RewardCatalog::Power:
    case RewardCatalog::Tower:
    case RewardCatalog::Level:
    case RewardCatalog::LimitCharge:
    case RewardCatalog::LotteryStone:
    case RewardCatalog::LotteryGold:
      fresh.set("data", std::string(ActivityRewardProxy::kFreshFlags, '0'));
      break;
    default:
      break;
  }
  return fresh;
}

}  // namespace

// Shared by `init` and `getInfo`, which send the same command and differ in the loading flag and
// in the event. `done` runs last, after the records, the pay list and the four sums have been
// replaced, so its event never announces half-loaded data. `done` is moved into the reply handler,
// which keeps it alive after this method returns.
void ActivityRewardProxy::load(const char* command, bool loading, Dispatch done) {
  call(command, Value::record(),
       [this, done = std::move(done)](const Reply& reply) {
         const Value& retval = reply.retval();
         role().attach("activity_reward_info", retval["info"]);
         role().attach("pay_list", retval["pay"]);
         for (const char* sum : {"money", "money_today", "money_limit", "consume_stone"}) {
           role().attach(sum, retval[sum]);
         }
         done(retval);
       },
       {.loading = loading});
}

// Announces its own event, so a screen listening for the answer to `getInfo` does not react to
// this load.
void ActivityRewardProxy::init() {
  load("activity_reward.getRewardActivity", false,
       [this](const Value& retval) { dispatch(ActivityRewardInfoSuccess{retval}); });
}

void ActivityRewardProxy::getInfo() {
  load("activity_reward.getRewardActivity", true,
       [this](const Value& retval) { dispatch(ActivityRewardGetInfoSuccess{retval}); });
}

void ActivityRewardProxy::clearData() {
  for (const char* field : {"activity_reward_info", "pay_list", "money"}) role().attach(field, {});
  role().attach("consume_stone", 0);
}

// Replaces one sum, `money_today`; the records and the other sums stay as `load` left them.
void ActivityRewardProxy::getTodayCharge() {
  call("activity_reward.getTodayCharge", Value::record(), [this](const Reply& reply) {
    role().attach("money_today", reply.retval()["money_today"]);
    dispatch(TodayChargeSuccess{reply.retval()});
  });
}

// Finds the catalog's record or adds `fresh` and looks it up again. An existing record wins and
// `fresh` is dropped, so a caller that needs a field set in both cases must set it on the result.
// `fresh` must carry the same catalog number as the argument: the second lookup is dereferenced
// unchecked. The reference points into the role's own data, so use it at once and don't store it.
Value& ActivityRewardProxy::record(RewardCatalog catalog, Value fresh) {
  if (!role().getActivityRewardByCatalog(static_cast<int>(catalog))) {
    role().addActivityReward(std::move(fresh));
  }
  return *role().getActivityRewardByCatalog(static_cast<int>(catalog));
}

// For example, the first `level_reward(2)` finds no record and gets one with `sort` 0, `stamp` 0
// and eighteen "0" flags. A reply with `data` and `stamp` 500 then replaces the flags and sets the
// stamp, while `sort` stays 0 because the mode is `FlagsAndStamp`. The `idx` sent is never written
// locally; the claim state comes from the reply alone.
void ActivityRewardProxy::claim(const char* command, Value data, RewardCatalog catalog, Copy copy,
                                bool popup, Node* sender, Dispatch done) {
  call(std::string(kPrefix) + command, std::move(data),
       [this, catalog, copy, popup, done = std::move(done)](const Reply& reply) {
         const Value& retval = reply.retval();
         Value& claimed = record(catalog, freshRecord(catalog));
         // A `sort` in the reply is ignored in the other two modes, and a missing one keeps the
         // old value instead of resetting it.
         if (copy == Copy::SortAndStamp && retval.has("sort")) {
           claimed.set("sort", retval["sort"].integer());
         }
         // The flag string is replaced whole, not merged, so the reply has to bring the flags of
         // all rows and not just the one claimed.
         if (copy == Copy::FlagsAndStamp && retval.has("data")) claimed.set("data", retval["data"]);
         // Copied in every mode, and the only field `StampOnly` takes.
         if (retval.has("stamp")) claimed.set("stamp", retval["stamp"].integer());
         if (popup) app().showModal("GetItemsListView", retval);
         done(retval);
       },
       {.sender = sender});
}

void ActivityRewardProxy::first_charge() {
  claim("first_charge", Value::record(), RewardCatalog::FirstCharge, Copy::SortAndStamp, true,
        nullptr, [this](const Value& r) { dispatch(FirstRewardSuccess{r}); });
}

// The seven-day badge follows its record.
void ActivityRewardProxy::login_reward(Node* sender) {
  claim("login_reward", Value::record(), RewardCatalog::Login7Day, Copy::SortAndStamp, true, sender,
        [this](const Value& r) {
          // Runs inside `done`, when `claim` has already written the new `sort` and `stamp`.
          // Raised any earlier, the badge would be worked out from the record as it was before the
          // claim. It also precedes the event, so listeners find the badge updated.
          ShowTips tips(app());
          tips.raise(Badge::Login7Day, tips.Login7Day());
          dispatch(LoginRewardSuccess{r});
        });
}

void ActivityRewardProxy::continuity_login_reward(Node* sender) {
  claim("continuity_login_reward", Value::record(), RewardCatalog::ContinuityLogin,
        Copy::SortAndStamp, true, sender,
        [this](const Value& r) { dispatch(ContinuityLoginRewardSuccess{r}); });
}

// `sort` only tells the server which row is claimed. The record's `sort` changes when the reply
// has one, not from this argument.
void ActivityRewardProxy::charge_reward(int sort) {
  claim("charge_reward", {{"sort", sort}}, RewardCatalog::TotalCharge, Copy::SortAndStamp, true,
        nullptr, [this](const Value& r) { dispatch(ChargeRewardSuccess{r}); });
}

void ActivityRewardProxy::consume_reward(int sort) {
  claim("consume_reward", {{"sort", sort}}, RewardCatalog::TotalSpend, Copy::SortAndStamp, true,
        nullptr, [this](const Value& r) { dispatch(ConsumeRewardSuccess{r}); });
}

void ActivityRewardProxy::activity_day_login(Node* sender) {
  claim("activity_day_login", Value::record(), RewardCatalog::DayLogin, Copy::SortAndStamp, true,
        sender, [this](const Value& r) { dispatch(DayLoginRewardSuccess{r}); });
}

// `StampOnly`: even if the reply holds `sort` or `data`, the record keeps its own.
void ActivityRewardProxy::daily_charge_hero(Node* sender) {
  claim("daily_charge_hero", Value::record(), RewardCatalog::DailyChargeHero, Copy::StampOnly, true,
        sender, [this](const Value& r) { dispatch(ChargeHeroRewardSuccess{r}); });
}

void ActivityRewardProxy::daily_charge_reward(int sort) {
  claim("daily_charge_reward", {{"sort", sort}}, RewardCatalog::DailyCharge, Copy::FlagsAndStamp,
        true, nullptr, [this](const Value& r) { dispatch(DailyChargeRewardSuccess{r}); });
}

void ActivityRewardProxy::activity_charge_reward(int id) {
  claim("activity_charge_reward", {{"id", id}}, RewardCatalog::LimitCharge, Copy::FlagsAndStamp,
        true, nullptr, [this](const Value& r) { dispatch(LimitChargeRewardSuccess{r}); });
}

void ActivityRewardProxy::level_reward(int idx) {
  claim("level_reward", {{"idx", idx}}, RewardCatalog::Level, Copy::FlagsAndStamp, true, nullptr,
        [this](const Value& r) { dispatch(LevelRewardSuccess{r}); });
}

void ActivityRewardProxy::power_reward(int idx, int64_t power) {
  claim("power_reward", {{"idx", idx}, {"power", power}}, RewardCatalog::Power, Copy::FlagsAndStamp,
        true, nullptr, [this](const Value& r) { dispatch(PowerRewardSuccess{r}); });
}

void ActivityRewardProxy::tower_reward(int idx) {
  claim("tower_reward", {{"idx", idx}}, RewardCatalog::Tower, Copy::FlagsAndStamp, true, nullptr,
        [this](const Value& r) { dispatch(TowerRewardSuccess{r}); });
}

// The lottery panels show the prize after their own animation.
void ActivityRewardProxy::activity_lottery_stone(Node* sender) {
  // A new lottery record starts with flags from `freshRecord`, but this mode never copies `data`,
  // so a claim moves only `sort` and `stamp`.
  claim("activity_lottery_stone", Value::record(), RewardCatalog::LotteryStone, Copy::SortAndStamp,
        false, sender, [this](const Value& r) { dispatch(LotteryStoneRewardSuccess{r}); });
}

void ActivityRewardProxy::activity_lottery_gold(Node* sender) {
  claim("activity_lottery_gold", Value::record(), RewardCatalog::LotteryGold, Copy::SortAndStamp,
        false, sender, [this](const Value& r) { dispatch(LotteryGoldRewardSuccess{r}); });
}

// The popup comes first, so that a listener redrawing on the event sees the new counts.
void ActivityRewardProxy::activity_exchange(int id, int times) {
  call(std::string(kPrefix) + "activity_exchange", {{"id", id}, {"times", times}},
       [this](const Reply& reply) {
         const Value& retval = reply.retval();
         app().showModal("GetItemsListView", retval);
         Value* counts =
             role().getActivityRewardByCatalog(static_cast<int>(RewardCatalog::Exchange));
         // The first exchange builds the record from the reply's `data`; later ones overwrite
         // `data` and leave the rest. Unlike in `claim`, `data` is taken without a check that the
         // reply has it.
         if (!counts) {
           role().addActivityReward(Value{{"catalog", static_cast<int>(RewardCatalog::Exchange)},
                                          {"sort", 0},
                                          {"data", retval["data"]}});
         } else {
           counts->set("data", retval["data"]);
         }
         dispatch(ExchangeSuccess{retval});
       });
}

// Touches no record and opens no popup: the event's `retval` is all that a listener gets.
void ActivityRewardProxy::activity_smashing_eggs() {
  call(std::string(kPrefix) + "activity_smashing_eggs", Value::record(),
       [this](const Reply& reply) { dispatch(SmashingEggsSuccess{reply.retval()}); });
}

// True means the command was sent, not that it succeeded; the outcome comes later as one of two
// events.
bool ActivityRewardProxy::activity_five_stars_click() {
  const BridgeAnswer answer = app().bridge().callToPlatform("launchAppMarket");
  // An empty answer, text that is not JSON and a `result` other than "success" all end here or two
  // lines below, before anything is sent. No event follows, so the caller must act on the false.
  if (answer.text.empty()) return false;
  const auto decoded = parseJson(answer.text);
  if (!decoded || (*decoded)["result"].text() != "success") return false;
  call(
      std::string(kPrefix) + "activity_five_stars_click", Value::record(),
      [this](const Reply& reply) {
        // `data` is given twice on purpose: the fresh value serves a missing record, the `set` an
        // existing one, whose `sort` is kept.
        record(
            RewardCatalog::FiveStars,
            Value{
                {"catalog", static_cast<int>(RewardCatalog::FiveStars)}, {"data", 1}, {"sort", 0}})
            .set("data", 1);
        dispatch(FiveStarsClickSuccess{reply.retval()});
      },
      [this](const CallFailure& failure) {
        // The screen must hear of the failure too, or its market buttons stay dead.
        showRefusal(failure);
        dispatch(FiveStarsClickFailed{failure.record});
      });
  return true;
}

void ActivityRewardProxy::activity_five_stars_check(std::optional<int> ok) {
  Value data = Value::record();
  // `ok` 0 and no `ok` are different requests: passing 0 sends the field with 0, passing nothing
  // leaves it out.
  if (ok) data.set("ok", *ok);
  call(std::string(kPrefix) + "activity_five_stars_check", std::move(data),
       [this](const Reply& reply) {
         Value& rating = record(RewardCatalog::FiveStars,
                                Value{{"catalog", static_cast<int>(RewardCatalog::FiveStars)},
                                      {"data", 0},
                                      {"sort", 1}});
         // Without `data` in the reply, a new record stays at 0 and an existing one keeps its
         // value.
         if (reply.retval().has("data")) rating.set("data", reply.retval()["data"]);
         dispatch(FiveStarsCheckSuccess{reply.retval()});
       });
}

void ActivityRewardProxy::activity_five_stars(int idx) {
  call(std::string(kPrefix) + "activity_five_stars", {{"idx", idx}}, [this](const Reply& reply) {
    // On an existing record only `sort` becomes 1 and `data` stays. This is done before the popup
    // and the event, so both come up over the updated record.
    record(RewardCatalog::FiveStars,
           Value{{"catalog", static_cast<int>(RewardCatalog::FiveStars)}, {"data", 1}, {"sort", 1}})
        .set("sort", 1);
    app().showModal("GetItemsListView", reply.retval());
    dispatch(FiveStarsRewardSuccess{reply.retval()});
  });
}

void ActivityRewardProxy::getBetaReward() {
  // Belongs to another server service, hence the full name without `kPrefix`.
  call("betaReward.getReward", Value::record(), [this](const Reply& reply) {
    app().showModal("GetItemsListView", reply.retval());
    dispatch(BetaRewardSuccess{reply.retval()});
  });
}

// No shop state is kept here or on the role; a screen must take the goods from the event of this
// call or of `shop_refresh`.
void ActivityRewardProxy::shop_info() {
  call(std::string(kPrefix) + "shop_info", Value::record(),
       [this](const Reply& reply) { dispatch(ShopInfoSuccess{reply.retval()}); });
}

void ActivityRewardProxy::shop_refresh() {
  call(std::string(kPrefix) + "shop_refresh", Value::record(),
       [this](const Reply& reply) { dispatch(ShopRefreshSuccess{reply.retval()}); });
}

void ActivityRewardProxy::shop_buy(int id) {
  call(std::string(kPrefix) + "shop_buy", {{"id", id}}, [this](const Reply& reply) {
    app().showModal("GetItemsListView", reply.retval());
    dispatch(ShopBuySuccess{reply.retval()});
  });
}

void ActivityRewardProxy::shop_skin_info() {
  call(std::string(kPrefix) + "shop_skin_info", Value::record(),
       [this](const Reply& reply) { dispatch(ShopSkinInfoSuccess{reply.retval()}); });
}

// Needs `sort` along with the id, and unlike `shop_buy` opens no reward popup; the listener gets
// just the event.
void ActivityRewardProxy::shop_skin_buy(int id, int sort) {
  call(std::string(kPrefix) + "shop_skin_buy", {{"id", id}, {"sort", sort}},
       [this](const Reply& reply) { dispatch(ShopSkinBuySuccess{reply.retval()}); });
}

}  // namespace hm
