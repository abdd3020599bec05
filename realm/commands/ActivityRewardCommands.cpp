// The activity reward family: the role's claim records per reward track, its past top-ups and
// its top-up and spending sums, and the claims of every track. The server decides each claim
// against the track's table: the first top-up, the seven days of login gifts and the days of
// the login activity (one a day), the total top-up and spending tiers (in order), the daily
// top-up tiers, the limited top-up while its activity runs, team level, power and tower
// milestones, the daily top-up hero, the lotteries, the exchange and the rate-the-app steps.
// Sums are kept in tens of diamonds, as the client shows them. The sum of the day starts
// again at midnight.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "base/Strings.h"
#include "realm/Amounts.h"
#include "realm/CommandContext.h"
#include "realm/ReplyRows.h"
#include "realm/Roles.h"
#include "realm/commands/ActivityRanks.h"
#include "realm/commands/ActivityWindow.h"
#include "realm/commands/Families.h"
#include "realm/commands/Payout.h"
#include "realm/commands/VipLevel.h"
#include "tables/content/ContentTables.h"
#include "tables/content/RewardCatalog.h"

namespace hm::realm {

namespace {

constexpr int64_t kDiamondsPerUnit = 10;  // top-up sums are kept in tens of diamonds
// The number of flag characters in a fresh record. `flag` pads shorter data to this length and
// refuses an index past the end, so a flag track with more than 18 rows needs a larger value.
constexpr size_t kFlags = 18;
constexpr const char* kDayLoginActivity = "activity_day_login";

using Catalog = RewardCatalog;
using enum RewardCatalog;

// The tracks whose claims belong to one run of their activity: a claim made before the run that
// holds now began was made in an earlier run, and a new run starts unclaimed.
struct RunBound {
  Catalog catalog;
  const char* activity;
};
// `load` and `claimRecords` drop stale rows by this list, so each of these tracks must save a
// current stamp with its claim, or the next load deletes it. A catalog not listed keeps its record
// from run to run.
constexpr RunBound kRunBound[] = {
    {ContinuityLogin, "activity_login_reward"},
    {Power, "activity_power_reward"},
    {Tower, "activity_tower_reward"},
    {Level, "activity_level"},
    {LotteryStone, "activity_lottery_stone"},
    {LotteryGold, "activity_lottery_gold"},
    {DayLogin, kDayLoginActivity},
    {Exchange, "activity_exchange"},
    {LimitCharge, "activity_charge"},
};

// With no run holding now, nothing is deleted and the old record stays until a later run. The
// limit is `showFrom`, not `start`: with showFrom 5000 a record stamped 4800 goes, while one
// stamped 5000 stays.
void forgetEndedRun(CommandContext& context, const RunBound& bound) {
  const auto run = activityRunAt(context, bound.activity, context.now());
  if (!run) return;
  context.store.prepare("DELETE FROM activity_rewards WHERE guid = ? AND catalog = ? AND stamp < ?")
      .with(context.guid, static_cast<int64_t>(bound.catalog), run->showFrom)
      .run();
}

void forgetEndedRuns(CommandContext& context, std::optional<Catalog> only = std::nullopt) {
  for (const RunBound& bound : kRunBound) {
    if (!only || *only == bound.catalog) forgetEndedRun(context, bound);
  }
}

// Clears ended runs before reading, so even this query can delete rows, and the client does not
// see claims of an earlier run as taken.
Value claimRecords(CommandContext& context) {
  forgetEndedRuns(context);
  auto st = context.store.prepare(
      "SELECT catalog, sort, stamp, data FROM activity_rewards WHERE guid = ? ORDER BY catalog");
  st.with(context.guid);
  return replyRows(st, {{"catalog"}, {"sort"}, {"stamp"}, {"data", Column::Text}});
}

Value payments(CommandContext& context) {
  auto st = context.store.prepare(
      "SELECT orderid, pay_money, stone, stamp FROM payments WHERE guid = ? ORDER BY id");
  st.with(context.guid);
  return replyRows(st, {{"orderid", Column::Text}, {"pay_money"}, {"stone"}, {"stamp"}});
}

// `total`, `today` and `limit` are multiplied by kDiamondsPerUnit before they meet a table's
// requirement: 30 here stands for 300 diamonds. `spent` is compared as it is.
struct Money {
  int64_t total = 0, today = 0, limit = 0, spent = 0;
};

Money money(CommandContext& context) {
  // Makes sure the role has a row, with the column defaults of 0, so that the select below finds
  // one.
  context.store.prepare("INSERT OR IGNORE INTO role_money (guid) VALUES (?)")
      .with(context.guid)
      .run();
  auto st = context.store.prepare(
      "SELECT money, money_today, consume_stone FROM role_money WHERE guid = ?");
  st.with(context.guid);
  st.step();
  Money sums{st.integer(0), st.integer(1), 0, st.integer(2)};
  // The limited top-up counts what was paid during the run of its activity that holds now;
  // out of its runs it counts nothing.
  if (const auto run = activityRunAt(context, "activity_charge", context.now())) {
    // Summed from the payments on each call, both ends of the run included. SUM over no rows is
    // NULL, which COALESCE turns into 0.
    auto paid = context.store.prepare(
        "SELECT COALESCE(SUM(pay_money), 0) FROM payments WHERE guid = ? AND stamp >= ? AND "
        "stamp <= ?");
    paid.with(context.guid, run->start, run->end);
    paid.step();
    sums.limit = paid.integer(0);
  }
  return sums;
}

Outcome getRewardActivity(CommandContext& context) {
  const Money sums = money(context);
  return Outcome::reply(Value{{"money", sums.total},
                              {"money_today", sums.today},
                              {"money_limit", sums.limit},
                              {"consume_stone", sums.spent},
                              {"info", claimRecords(context)},
                              {"pay", payments(context)}});
}

Outcome getTodayCharge(CommandContext& context) {
  return Outcome::reply(Value{{"money_today", money(context).today}});
}

// ---- Claim records ----

struct Record {
  // How many days, tiers or stages are taken, or 1 once a one-time gift is taken. Flag tracks and
  // the exchange leave it unchanged.
  int64_t sort = 0;
  // The time of the last claim: it tells the daily tracks whether today is used, and
  // `forgetEndedRun` whether the record is from an earlier run.
  int64_t stamp = 0;
  // Its form depends on the track: '0' and '1' flags, counts separated by spaces for the exchange,
  // or the step reached for rate-the-app.
  std::string data;
};

// Stale rows go first, so a claim from an earlier run reads as no record at all. A role without a
// row gets a fresh record with stamp 0, which lies before today's midnight and so lets the first
// daily claim through. The fresh record is not stored until `save`.
Record load(CommandContext& context, Catalog catalog) {
  forgetEndedRuns(context, catalog);
  auto st = context.store.prepare(
      "SELECT sort, stamp, data FROM activity_rewards WHERE guid = ? AND catalog = ?");
  st.with(context.guid, static_cast<int64_t>(catalog));
  if (!st.step()) return {0, 0, std::string(kFlags, '0')};
  return {st.integer(0), st.integer(1), st.text(2)};
}

// Writes the whole row, so callers must change a record they got from `load` rather than build a
// partial one. The conflict target is the table's primary key, which keeps one row per role and
// track.
void save(CommandContext& context, Catalog catalog, const Record& record) {
  context.store
      .prepare(
          "INSERT INTO activity_rewards (guid, catalog, sort, stamp, data) VALUES (?, ?, ?, ?, ?) "
          "ON CONFLICT (guid, catalog) DO UPDATE SET sort = excluded.sort, "
          "stamp = excluded.stamp, data = excluded.data")
      .with(context.guid, static_cast<int64_t>(catalog), record.sort, record.stamp, record.data)
      .run();
}

int64_t dayStart(const CommandContext& context) {
  return context.clock().localMidnight(context.now());
}

// A paid claim: the reward, the record's new state, and the fields the client copies.
Outcome paid(CommandContext& context, Catalog catalog, Record record, std::string_view reward) {
  // The caller must have made its checks already: from here on the claim is taken. `record` is a
  // copy, so the new stamp reaches the store and the reply but not the caller's own record.
  record.stamp = context.now();
  save(context, catalog, record);
  Payout payout(context);
  payout.pay(reward, 1, "activity");
  return payout.reply(Value{{"sort", record.sort}, {"stamp", record.stamp}, {"data", record.data}});
}

// ---- Tracks counted by a sort ----

Outcome firstCharge(CommandContext& context) {
  Record record = load(context, FirstCharge);
  if (record.sort != 0) return Outcome::refuse(Refusal::NothingToClaim);
  const auto tiers = context.content().tables().rewards().track(RewardTrack::FirstTopUp);
  // One recorded payment is enough, whatever its size. The test for empty tiers must come before
  // `tiers.front()`, which needs at least one row; only that first tier is paid here.
  if (payments(context).empty() || tiers.empty()) return Outcome::refuse(Refusal::QuestNotReady);
  record.sort = 1;
  return paid(context, FirstCharge, record, tiers.front()->reward);
}

// One day's gift a day, in order.
Outcome dayByDay(CommandContext& context, Catalog catalog, const std::vector<std::string>& gifts) {
  Record record = load(context, catalog);
  if (record.sort >= static_cast<int64_t>(gifts.size())) {
    return Outcome::refuse(Refusal::NothingToClaim);
  }
  // A stamp at or after today's midnight means today's gift is taken. Missed days cost nothing,
  // because the count goes on from where it stood: after day 2 and a week away, the next gift is
  // day 3, gifts[2].
  if (dayStart(context) <= record.stamp) return Outcome::refuse(Refusal::ComeBackTomorrow);
  ++record.sort;
  return paid(context, catalog, record, gifts[static_cast<size_t>(record.sort - 1)]);
}

Outcome loginReward(CommandContext& context) {
  std::vector<std::string> gifts;
  for (const RewardTierRow* row :
       context.content().tables().rewards().track(RewardTrack::SevenDayLogin)) {
    gifts.push_back(row->reward);
  }
  return dayByDay(context, Login7Day, gifts);
}

Outcome continuityLoginReward(CommandContext& context) {
  if (!activityOpen(context, "activity_login_reward"))
    return Outcome::refuse(Refusal::ActivityClosed);
  std::vector<std::string> gifts;
  for (const ActivityDayRow& row : context.content().tables().activities().loginRewards()) {
    gifts.push_back(row.reward);
  }
  return dayByDay(context, ContinuityLogin, gifts);
}

// The day-login gift is the one its activity's row names, once.
Outcome dayLogin(CommandContext& context) {
  if (!activityOpen(context, kDayLoginActivity)) return Outcome::refuse(Refusal::ActivityClosed);
  Record record = load(context, DayLogin);
  if (record.sort != 0) return Outcome::refuse(Refusal::NothingToClaim);
  const Value rows = activityRows(context);
  for (const Value& row : rows.items()) {
    // A row with no `extra` text names no gift and is passed over; if no matching row has one, the
    // claim is refused and the record stays unclaimed.
    if (row["id"].text() != kDayLoginActivity || row["extra"].text().empty()) continue;
    record.sort = 1;
    return paid(context, DayLogin, record, row["extra"].text());
  }
  return Outcome::refuse(Refusal::NothingToClaim);
}

// The next tier of a total, once the total reaches it; tiers are claimed in order.
Outcome nextTier(CommandContext& context, Catalog catalog, RewardTrack track, int64_t diamonds) {
  // The client names the tier it wants, and the refusals tell the cases apart. With record.sort at
  // 2, tier 2 has nothing left to claim, tier 4 is not ready even if the total reaches it, and
  // tier 3 is paid once the total meets its `require`. A later sort missing from the table is an
  // unknown quest.
  const int64_t sort = context.request["sort"].integer();
  Record record = load(context, catalog);
  if (sort <= record.sort) return Outcome::refuse(Refusal::NothingToClaim);
  const auto tiers = context.content().tables().rewards().track(track);
  const auto tier = std::find_if(tiers.begin(), tiers.end(),
                                 [sort](const RewardTierRow* row) { return row->sort == sort; });
  if (tier == tiers.end()) return Outcome::refuse(Refusal::UnknownQuest);
  if (sort != record.sort + 1 || diamonds < (*tier)->require) {
    return Outcome::refuse(Refusal::QuestNotReady);
  }
  record.sort = sort;
  return paid(context, catalog, record, (*tier)->reward);
}

Outcome chargeReward(CommandContext& context) {
  return nextTier(context, TotalCharge, RewardTrack::TotalTopUp,
                  money(context).total * kDiamondsPerUnit);
}

Outcome consumeReward(CommandContext& context) {
  return nextTier(context, TotalSpend, RewardTrack::TotalSpend, money(context).spent);
}

// ---- Tracks of claim flags ----

// Flag `index` (from 1) of a track, claimed once its requirement is met.
Outcome flag(CommandContext& context, Catalog catalog, size_t index, bool met,
             std::string_view reward) {
  Record record = load(context, catalog);
  if (record.data.size() < kFlags) record.data.resize(kFlags, '0');
  if (index < 1 || index > record.data.size()) return Outcome::refuse(Refusal::UnknownQuest);
  // Claimed is tested before `met`, so a taken reward is reported as taken even when the
  // requirement no longer holds.
  if (record.data[index - 1] == '1') return Outcome::refuse(Refusal::NothingToClaim);
  if (!met) return Outcome::refuse(Refusal::QuestNotReady);
  record.data[index - 1] = '1';
  return paid(context, catalog, record, reward);
}

// Finds the row whose id the request names and turns its position into the flag number: with ids
// 101, 102 and 103, an `idx` of 102 uses flag 2, data[1]. Stored claims therefore follow the row
// order, and inserting or moving rows would shift which milestones count as taken. `need` picks
// the requirement out of a row.
template <class Row, class Need>
Outcome milestone(CommandContext& context, Catalog catalog, const std::vector<Row>& rows,
                  int64_t reached, Need need) {
  const int64_t id = context.request["idx"].integer();
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].id != id) continue;
    return flag(context, catalog, i + 1, reached >= need(rows[i]), rows[i].reward);
  }
  return Outcome::refuse(Refusal::UnknownQuest);
}

Outcome levelReward(CommandContext& context) {
  return milestone(context, Level, context.content().tables().activities().levelRewards(),
                   Roles(context.store).number(context.guid, "level"),
                   [](const ActivityMilestoneRow& row) { return row.requirement; });
}

// The power the role last reported, not the one the request names.
Outcome powerReward(CommandContext& context) {
  return milestone(context, Power, context.content().tables().activities().powerRewards(),
                   Roles(context.store).number(context.guid, "power"),
                   [](const ActivityMilestoneRow& row) { return row.requirement; });
}

Outcome towerReward(CommandContext& context) {
  return milestone(context, Tower, context.content().tables().activities().towerRewards(),
                   Roles(context.store).number(context.guid, "tower"),
                   [](const ActivityMilestoneRow& row) { return row.requirement; });
}

Outcome dailyChargeReward(CommandContext& context) {
  const int64_t sort = context.request["sort"].integer();
  const auto tiers = context.content().tables().rewards().track(RewardTrack::DailyTopUp);
  for (size_t i = 0; i < tiers.size(); ++i) {
    if (tiers[i]->sort != sort) continue;
    const bool met = money(context).today * kDiamondsPerUnit >= tiers[i]->require;
    return flag(context, DailyCharge, i + 1, met, tiers[i]->reward);
  }
  return Outcome::refuse(Refusal::UnknownQuest);
}

// Judges the claim by `limit`, which covers payments inside the current run, so earlier top-ups do
// not count here. As in `milestone`, the flag is the row's position, not its id.
Outcome activityChargeReward(CommandContext& context) {
  if (!activityOpen(context, "activity_charge")) return Outcome::refuse(Refusal::ActivityClosed);
  const int64_t id = context.request["id"].integer();
  const auto& rows = context.content().tables().activities().charge();
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].id != id) continue;
    const bool met = money(context).limit * kDiamondsPerUnit >= rows[i].require;
    return flag(context, LimitCharge, i + 1, met, rows[i].reward);
  }
  return Outcome::refuse(Refusal::UnknownQuest);
}

// Today's hero for today's top-up, once a day.
Outcome dailyChargeHero(CommandContext& context) {
  Record record = load(context, DailyChargeHero);
  // This track works by the stamp alone: `sort` and `data` pass through unchanged, and the stamp
  // that `paid` sets closes the day.
  if (record.stamp >= dayStart(context)) return Outcome::refuse(Refusal::ComeBackTomorrow);
  const auto* today = context.content().tables().activities().chargeHeroOn(
      context.clock().local(context.now()).weekday);
  if (!today) return Outcome::refuse(Refusal::NothingToClaim);
  if (money(context).today * kDiamondsPerUnit < today->require) {
    return Outcome::refuse(Refusal::QuestNotReady);
  }
  return paid(context, DailyChargeHero, record, today->reward);
}

// ---- Lotteries, the exchange, the eggs and rate-the-app ----

// The next stage of a lottery: its price, and a prize up to the one shown.
Outcome lottery(CommandContext& context, Catalog catalog, int table, bool stone) {
  Record record = load(context, catalog);
  const auto stages = context.content().tables().activities().lotteryStages(table);
  // `sort` is the number of stages already drawn and so the index of the next: after 2 draws it is
  // stages[2]. Once it reaches the list's size the lottery is over.
  if (record.sort >= static_cast<int64_t>(stages.size())) {
    return Outcome::refuse(Refusal::NothingToClaim);
  }
  const ActivityLotteryRow& stage = *stages[static_cast<size_t>(record.sort)];
  if (vipLevelOf(context) < stage.req_vip) return Outcome::refuse(Refusal::VipTooLow);
  Payout payout(context);
  // Price and prize are in the same currency, chosen by `stone`. The price is spent first, so the
  // prize cannot pay for its own draw.
  const bool paidFor = stone ? payout.delta().spendStone(stage.req_number, "lottery")
                             : payout.delta().spendGold(stage.req_number);
  if (!paidFor) return Outcome::refuse(stone ? Refusal::NotEnoughStone : Refusal::NotEnoughGold);
  // The lower bound is the price itself, so a draw gives back at least what it cost: price 100
  // with 300 shown draws between the two. The max keeps the range valid when `show` is below the
  // price; the prize then equals the price.
  const int64_t prize =
      context.random.between(stage.req_number, std::max(stage.req_number, stage.show));
  if (stone) {
    payout.delta().addStone(prize, "lottery");
  } else {
    payout.delta().addGold(prize);
  }
  ++record.sort;
  record.stamp = context.now();
  save(context, catalog, record);
  return payout.reply(Value{{"sort", record.sort}, {"stamp", record.stamp}, {"prize", prize}});
}

Outcome lotteryStone(CommandContext& context) {
  if (!activityOpen(context, "activity_lottery_stone"))
    return Outcome::refuse(Refusal::ActivityClosed);
  return lottery(context, LotteryStone, 1, true);
}

Outcome lotteryGold(CommandContext& context) {
  if (!activityOpen(context, "activity_lottery_gold"))
    return Outcome::refuse(Refusal::ActivityClosed);
  return lottery(context, LotteryGold, 2, false);
}

// `times` exchanges of one row, each for the row's price, up to its limit.
Outcome exchange(CommandContext& context) {
  if (!activityOpen(context, "activity_exchange")) return Outcome::refuse(Refusal::ActivityClosed);
  const int64_t id = context.request["id"].integer();
  const int64_t times = context.request["times"].integer();
  const auto& rows = context.content().tables().activities().exchange();
  const auto row = std::find_if(rows.begin(), rows.end(),
                                [id](const ActivityExchangeRow& r) { return r.id == id; });
  // A count of zero or less is refused here, because a negative one would pass the limit test
  // below.
  if (row == rows.end() || times <= 0) return Outcome::refuse(Refusal::UnknownOffer);
  Record record = load(context, Exchange);
  // A fresh record holds a string of '0' flags, not counts, so it is read as an empty list. The
  // resize gives each row a count: rows added at the table's end start at 0, while moving rows
  // would shift the stored counts.
  auto counts = splitWords(record.data == std::string(kFlags, '0') ? "" : record.data);
  counts.resize(rows.size(), "0");
  const auto index = static_cast<size_t>(row - rows.begin());
  const int64_t used = toInteger(counts[index], 0);
  // The subtraction keeps a huge `times` from overflowing a sum: with a limit of 5 and 2 used, 3
  // is allowed and 4 refused.
  if (times > row->max_times - used) return Outcome::refuse(Refusal::ExchangesUsed);
  const auto price = parseRewards(row->sell);
  Payout payout(context);
  for (const RewardItem& cost : price) {
    // A product without a value is refused like a shortage, and so is a part of the price that is
    // not an item, since only items can be paid here.
    const auto amount = checkedProduct(cost.amount, times);
    if (cost.kind != RewardItem::Kind::Item || !amount ||
        !payout.delta().spendItem(cost.id, *amount)) {
      return Outcome::refuse(Refusal::NotEnoughItems);
    }
  }
  counts[index] = std::to_string(used + times);
  record.data = join(counts, " ");
  record.stamp = context.now();
  save(context, Exchange, record);
  payout.pay(row->reward, times, "exchange");
  return payout.reply(Value{{"data", record.data}});
}

// A golden hammer smashes an egg for one prize of the realm's egg list.
Outcome smashingEggs(CommandContext& context) {
  if (!activityOpen(context, "activity_smashing_eggs"))
    return Outcome::refuse(Refusal::ActivityClosed);
  const Value& prizes = context.content().rules()["eggs"];
  Payout payout(context);
  if (!payout.delta().spendItem(2007, 1)) return Outcome::refuse(Refusal::NotEnoughItems);
  // Each prize is a pair of reward text and weight. The weights are gathered in list order, so the
  // position drawn from them is also the position of the prize.
  std::vector<int64_t> weights;
  for (const Value& prize : prizes.items()) weights.push_back(prize[1].integer());
  if (weights.empty()) return Outcome::refuse(Refusal::NothingToClaim);
  const Value& prize = prizes[static_cast<size_t>(context.random.weighted(weights))];
  payout.pay(prize[0].text(), 1, "eggs");
  return payout.reply(Value{{"reward", prize[0]}});
}

// Rate-the-app: the market opened (data 1), the check passed (2), the reward taken (sort 1).
Outcome fiveStarsClick(CommandContext& context) {
  Record record = load(context, FiveStars);
  // `sort` 1 is final. Before that, a click puts the step to 1 even from 2, so the check has to be
  // passed again.
  if (record.sort == 1) return Outcome::refuse(Refusal::NothingToClaim);
  record.data = "1";
  save(context, FiveStars, record);
  return Outcome::reply(Value{{"data", 1}});
}

Outcome fiveStarsCheck(CommandContext& context) {
  Record record = load(context, FiveStars);
  // The check needs an earlier click, and a repeated check is accepted at step 2. An `ok` other
  // than 1 puts the step to 0, from which only a new click leads on.
  if (record.data != "1" && record.data != "2") return Outcome::refuse(Refusal::QuestNotReady);
  record.data = context.request["ok"].integer() == 1 ? "2" : "0";
  save(context, FiveStars, record);
  return Outcome::reply(Value{{"data", toInteger(record.data, 0)}});
}

Outcome fiveStars(CommandContext& context) {
  Record record = load(context, FiveStars);
  if (record.sort == 1) return Outcome::refuse(Refusal::NothingToClaim);
  if (record.data != "2") return Outcome::refuse(Refusal::QuestNotReady);
  const Value& heroes = context.config()["activity_five_stars"];
  const int64_t idx = context.request["idx"].integer();
  // `idx` counts from 1 in the configured list: 3 takes heroes[2]. An empty list refuses every
  // index.
  if (idx < 1 || idx > static_cast<int64_t>(heroes.size())) {
    return Outcome::refuse(Refusal::UnknownQuest);
  }
  // `sort` alone bars a second reward, whatever the step in `data` becomes later.
  record.sort = 1;
  save(context, FiveStars, record);
  Payout payout(context);
  payout.pay("2 " + std::to_string(heroes[static_cast<size_t>(idx - 1)].integer()) + " 1", 1,
             "five_stars");
  return payout.reply(Value{{"sort", 1}});
}

// The gift of the test seasons, once per role while the season runs.
Outcome betaReward(CommandContext& context) {
  if (!activityOpen(context, "activity_beta")) return Outcome::refuse(Refusal::ActivityClosed);
  auto st = context.store.prepare("SELECT 1 FROM beta_rewards WHERE guid = ?");
  st.with(context.guid);
  if (st.step()) return Outcome::refuse(Refusal::NothingToClaim);
  // The row itself is the mark of the claim; its primary key allows one per role.
  context.store.prepare("INSERT INTO beta_rewards (guid) VALUES (?)").with(context.guid).run();
  Payout payout(context);
  payout.pay(context.content().rules()["beta_reward"].text(), 1, "beta");
  return payout.reply(Value::record());
}

}  // namespace

// Registers the family's tables, commands and daily resets. `save` needs the primary key (guid,
// catalog) for its conflict clause, and the UNIQUE `orderid` lets an order be recorded only once,
// so a repeat cannot raise the sum taken from the payments.
void addActivityRewardCommands(RealmSetup& setup) {
  setup.schema.push_back(
      {"activity_rewards_1",
       "CREATE TABLE activity_rewards ("
       "  guid INTEGER NOT NULL REFERENCES roles(guid) ON DELETE CASCADE,"
       "  catalog INTEGER NOT NULL, sort INTEGER NOT NULL DEFAULT 0,"
       "  stamp INTEGER NOT NULL DEFAULT 0, data TEXT NOT NULL DEFAULT '',"
       "  PRIMARY KEY (guid, catalog));"
       "CREATE TABLE payments ("
       "  id INTEGER PRIMARY KEY AUTOINCREMENT,"
       "  guid INTEGER NOT NULL REFERENCES roles(guid) ON DELETE CASCADE,"
       "  orderid TEXT NOT NULL UNIQUE, pay_money INTEGER NOT NULL,"
       "  stone INTEGER NOT NULL, stamp INTEGER NOT NULL);"
       "CREATE TABLE role_money ("
       "  guid INTEGER PRIMARY KEY REFERENCES roles(guid) ON DELETE CASCADE,"
       "  money INTEGER NOT NULL DEFAULT 0, money_today INTEGER NOT NULL DEFAULT 0,"
       "  money_limit INTEGER NOT NULL DEFAULT 0, consume_stone INTEGER NOT NULL DEFAULT 0);"});
  setup.schema.push_back({"activity_rewards_2",
                          "CREATE TABLE beta_rewards ("
                          "  guid INTEGER PRIMARY KEY REFERENCES roles(guid) ON DELETE CASCADE);"});
  setup.commands.addSignedIn({
      {"activity_reward.getRewardActivity", getRewardActivity},
      {"activity_reward.getTodayCharge", getTodayCharge},
      {"activity_reward.first_charge", firstCharge},
      {"activity_reward.login_reward", loginReward},
      {"activity_reward.continuity_login_reward", continuityLoginReward},
      {"activity_reward.activity_day_login", dayLogin},
      {"activity_reward.charge_reward", chargeReward},
      {"activity_reward.consume_reward", consumeReward},
      {"activity_reward.daily_charge_reward", dailyChargeReward},
      {"activity_reward.activity_charge_reward", activityChargeReward},
      {"activity_reward.level_reward", levelReward},
      {"activity_reward.power_reward", powerReward},
      {"activity_reward.tower_reward", towerReward},
      {"activity_reward.daily_charge_hero", dailyChargeHero},
      {"activity_reward.activity_lottery_stone", lotteryStone},
      {"activity_reward.activity_lottery_gold", lotteryGold},
      {"activity_reward.activity_exchange", exchange},
      {"activity_reward.activity_smashing_eggs", smashingEggs},
      {"activity_reward.activity_five_stars_click", fiveStarsClick},
      {"activity_reward.activity_five_stars_check", fiveStarsCheck},
      {"activity_reward.activity_five_stars", fiveStars},
      {"betaReward.getReward", betaReward},
  });
  for (Migration& migration : ActivityRanks::schema()) setup.schema.push_back(std::move(migration));
  // The name must be kReset, because `lastHere` looks up the role's stamp under it; under another
  // name it would find no row and pass over runs that ended earlier.
  setup.resets.add(ActivityRanks::kReset, 0, ActivityRanks::settleEnded);
  // Clears only the day's sum; the total and the spending stay. A role without a row is left
  // without one, and `money` creates it with zeros when first needed.
  setup.resets.add("money_today", 0, [](CommandContext& context, int64_t guid) {
    context.store.prepare("UPDATE role_money SET money_today = 0 WHERE guid = ?").with(guid).run();
  });
}

}  // namespace hm::realm
