// The quest family: the role's quest record (today's daily counts and claims, the steps
// claimed of each main chain), the daily reports, and the claims of daily and main quest
// rewards. A main-quest step is claimed only when the role's stored state meets its rule.
// Daily quests start again at five in the morning.
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Strings.h"
#include "realm/CommandContext.h"
#include "realm/Roles.h"
#include "realm/commands/ActionPoints.h"
#include "realm/commands/Families.h"
#include "realm/commands/MapProgress.h"
#include "realm/commands/Payout.h"
#include "tables/content/ContentTables.h"

namespace hm::realm {

namespace {

// Hour of the day handed to the reset registration at the end of the file. The month card does not
// follow it: its days turn at local midnight.
constexpr int kDailyResetHour = 5;
// Rows of this catalog are claimed against the role's month-card days, not against a count.
constexpr int kMonthCardCatalog = 8;
// Rows of this catalog are claimed inside a time window, and their reward is a bare number of
// action points.
constexpr int kMealCatalog = 9;
constexpr int64_t kDaySeconds = int64_t{24} * 3600;
// Also the length of the role's `month_get` text, one character for each day of the card.
constexpr int64_t kMonthCardDays = 30;

// The separator goes between words only, so a count of 3 with "0" and " " gives "0 0 0", with an
// empty separator "000", and a count of 0 gives an empty text.
std::string repeated(const char* word, size_t count, const char* separator) {
  std::string text;
  for (size_t i = 0; i < count; ++i) {
    if (i > 0) text += separator;
    text += word;
  }
  return text;
}

// Sizes the daily part of a record. Counts and flags are stored at id - 1, so the daily ids have
// to run from 1 up to this number.
size_t dailyCount(const CommandContext& context) {
  return context.content().tables().quests().daily().size();
}

size_t chainCount(const CommandContext& context) {
  return context.content().tables().quests().chains().size();
}

// The role_quests row in memory. The slot of a daily quest is its id - 1 and that of a chain its
// catalog - 1, so the order of the slots must not change once roles have stored records.
struct QuestRecord {
  std::vector<int64_t> daily;  // today's counts by daily quest id
  std::string complete;        // "1" for a daily reward claimed today
  std::vector<int64_t> main;   // steps claimed by chain
};

// A role meets its quest record with every count at zero; a record older than the tables
// grows to their size.
QuestRecord loadRecord(CommandContext& context) {
  // An existing row is left alone because guid is the primary key. After this the SELECT below
  // finds a row, which is why the result of its step() is not looked at.
  context.store
      .prepare(
          "INSERT OR IGNORE INTO role_quests (guid, daily_quest, daily_complete, main_quest) "
          "VALUES (?, '', '', '')")
      .with(context.guid)
      .run();
  auto st = context.store.prepare(
      "SELECT daily_quest, daily_complete, main_quest FROM role_quests WHERE guid = ?");
  st.with(context.guid);
  st.step();
  QuestRecord record{splitIntegers(st.text(0)), st.text(1), splitIntegers(st.text(2))};
  // The max means a record grows but is never cut: with 3 stored counts and 5 quests two zeros are
  // appended, while 6 stored counts stay 6. The empty texts of a new row become full records the
  // same way.
  record.daily.resize(std::max(record.daily.size(), dailyCount(context)), 0);
  record.complete.resize(std::max(record.complete.size(), dailyCount(context)), '0');
  record.main.resize(std::max(record.main.size(), chainCount(context)), 0);
  return record;
}

// Writes all three columns from a record that loadRecord returned: it only updates, so the row
// must exist, and a record loaded before some other change to the row would overwrite that change.
void saveRecord(CommandContext& context, const QuestRecord& record) {
  context.store
      .prepare(
          "UPDATE role_quests SET daily_quest = ?, daily_complete = ?, main_quest = ? "
          "WHERE guid = ?")
      .with(joinIntegers(record.daily), record.complete, joinIntegers(record.main), context.guid)
      .run();
}

Outcome getInfo(CommandContext& context) {
  const QuestRecord record = loadRecord(context);
  // Stores the record at the size loadRecord gave it, so a new or grown record is kept even if the
  // player claims nothing.
  saveRecord(context, record);
  return Outcome::reply(Value{{"info", Value{{"daily_quest", joinIntegers(record.daily)},
                                             {"daily_complete", record.complete},
                                             {"main_quest", joinIntegers(record.main)}}}});
}

// A daily quest counts from its level on; the count stops at what the quest asks.
const DailyQuestRow* openDailyQuest(CommandContext& context, Refusal& why) {
  // `why` is set ahead of each check, so it names the failed one when null is returned. On success
  // it still holds LevelTooLow and means nothing; callers test the pointer.
  const int id = context.request["id"].toInt();
  const DailyQuestRow* row = context.content().tables().quests().dailyQuest(id);
  why = Refusal::UnknownQuest;
  if (!row) return nullptr;
  why = Refusal::LevelTooLow;
  if (Roles(context.store).number(context.guid, "level") < row->level) return nullptr;
  return row;
}

Outcome updateDaily(CommandContext& context) {
  Refusal why{};
  const DailyQuestRow* row = openDailyQuest(context, why);
  if (!row) return Outcome::refuse(why);
  QuestRecord record = loadRecord(context);
  // A reference into the record, so the change below is what saveRecord and the reply see.
  int64_t& count = record.daily[static_cast<size_t>(row->id - 1)];
  const int64_t require = toInteger(row->require, 0);
  // Counted up to what the quest needs; an amount beyond that only fills it.
  const int64_t amount = std::max<int64_t>(0, context.request["amount"].integer());
  // The amount is compared with what is missing instead of being added first, so a huge amount
  // cannot overflow the sum. With require 5 and count 3, an amount of 4 gives 5 and an amount of 1
  // gives 4. The max keeps a count that already stands above the requirement, such as 7 of 5.
  count = amount >= require - count ? std::max(require, count) : count + amount;
  saveRecord(context, record);
  return Outcome::reply(Value{{"daily_quest", joinIntegers(record.daily)}});
}

// "hh:mm:ss" on the local date of `on`.
std::optional<int64_t> timeOfDay(const CommandContext& context, std::string_view text, int64_t on) {
  const auto parts = split(trim(text), ':');
  if (parts.size() != 3) return std::nullopt;
  // The fallback of -1 lets the check below turn away a part that is no number.
  const int64_t h = toInteger(parts[0], -1), m = toInteger(parts[1], -1),
                s = toInteger(parts[2], -1);
  // Only negative parts are refused; there is no upper bound, so "24:00:00" gives 86400 seconds
  // after the local midnight and can close a window at the end of the day.
  if (h < 0 || m < 0 || s < 0) return std::nullopt;
  return context.clock().localMidnight(on) + h * 3600 + m * 60 + s;
}

// Today's claim of the month card: the card runs thirty days from the day it began.
std::optional<Refusal> takeMonthCardDay(CommandContext& context) {
  Roles roles(context.store);
  const int64_t start = roles.number(context.guid, "month_start");
  const int64_t first = context.clock().localMidnight(start);
  // Both times are taken back to local midnight first, so days change with the date and not 24
  // hours after the start: a card begun at 23:50 is on day 1 ten minutes later.
  const int64_t day = (context.clock().localMidnight(context.now()) - first) / kDaySeconds;
  // A start of 0 means no card is running. Days go from 0 to 29; on day 30 the card is over.
  if (start <= 0 || day < 0 || day >= kMonthCardDays) return Refusal::QuestNotReady;
  std::string taken = roles.text(context.guid, "month_get");
  // Brings the text to exactly thirty characters, filling with '0', so the index `day` below is in
  // range even when nothing was stored yet.
  taken.resize(static_cast<size_t>(kMonthCardDays), '0');
  if (taken[static_cast<size_t>(day)] != '0') return Refusal::NothingToClaim;
  taken[static_cast<size_t>(day)] = '1';
  // Stored before returning, since completeDaily reads `month_get` back for its reply. An empty
  // result means the day was taken.
  roles.setText(context.guid, "month_get", taken);
  return std::nullopt;
}

// Each refusal comes before anything is paid or the record is saved, so a refused claim leaves the
// record's claims as they were. The three kinds of quest differ in their check and in how the
// reward is given, then share the marking at the end.
Outcome completeDaily(CommandContext& context) {
  Refusal why{};
  const DailyQuestRow* row = openDailyQuest(context, why);
  if (!row) return Outcome::refuse(why);
  QuestRecord record = loadRecord(context);
  const auto index = static_cast<size_t>(row->id - 1);
  Payout payout(context);
  Value reply = Value::record();
  // The `complete` flag is not consulted here: it is cleared at five, the card's day turns at
  // midnight, and `month_get` alone decides whether the day is still open.
  if (row->catalog == kMonthCardCatalog) {
    if (const auto refused = takeMonthCardDay(context)) return Outcome::refuse(*refused);
    reply.set("month_get", Roles(context.store).text(context.guid, "month_get"));
    payout.pay(row->reward, 1, "month_card");
  } else {
    if (record.complete[index] != '0') return Outcome::refuse(Refusal::NothingToClaim);
    if (row->catalog == kMealCatalog) {
      // `require` holds "from,to" here. Both ends are placed on today's local date and both count
      // as open: "12:00:00,14:00:00" still pays at 14:00:00 but not a second later. A window that
      // cannot be read is refused like a closed one.
      const auto window = split(row->require, ',');
      const auto from =
          window.size() == 2 ? timeOfDay(context, window[0], context.now()) : std::nullopt;
      const auto to =
          window.size() == 2 ? timeOfDay(context, window[1], context.now()) : std::nullopt;
      if (!from || !to || context.now() < *from || context.now() > *to) {
        return Outcome::refuse(Refusal::QuestNotReady);
      }
      // The points go through the payout's own delta, so payout.reply reports them together with
      // the rest.
      ActionPoints(context).add(toInteger(row->reward, 0), payout.delta());
    } else {
      // The count is the one updateDaily keeps, which stops at `require`; reaching it exactly is
      // enough.
      if (record.daily[index] < toInteger(row->require, 0)) {
        return Outcome::refuse(Refusal::QuestNotReady);
      }
      payout.pay(row->reward, 1, "daily_quest");
    }
  }
  record.complete[index] = '1';
  saveRecord(context, record);
  reply.set("id", row->id);
  reply.set("daily_complete", record.complete);
  return payout.reply(std::move(reply));
}

// ---- Main-quest rules, read from the role's stored state ----

struct PointProgress {
  // One map_points row. `star` stays text because some rules read it as a single number and others
  // as a list.
  int64_t type = 0;
  std::string star;
  int64_t open = 0;
};

// Empty when the role has no row for the point, which the rules below take as not yet achieved.
std::optional<PointProgress> point(CommandContext& context, int64_t catalog, int64_t mapId) {
  auto st = context.store.prepare(
      "SELECT type, star, open FROM map_points WHERE guid = ? AND catalog = ? AND map_id = ?");
  st.with(context.guid, catalog, mapId);
  if (!st.step()) return std::nullopt;
  return PointProgress{st.integer(0), st.text(1), st.integer(2)};
}

// The statement must take the guid first and `value` second, and select one integer.
int64_t countOf(CommandContext& context, const std::string& sql, int64_t value) {
  auto st = context.store.prepare(sql);
  st.with(context.guid, value);
  return st.step() ? st.integer(0) : 0;
}

// A piece's class and type live in the content tables, not in the equips row, so the test runs
// here and not in SQL. `pass` gets the table row and the piece's stored stage; pieces unknown to
// the tables are not counted.
int64_t piecesWhere(CommandContext& context,
                    const std::function<bool(const EquipRow&, int64_t)>& pass) {
  const auto& equipment = context.content().tables().equipment();
  auto st = context.store.prepare("SELECT equip_id, equip_stage FROM equips WHERE guid = ?");
  st.with(context.guid);
  int64_t count = 0;
  while (st.step()) {
    const EquipRow* row = equipment.equip(static_cast<int>(st.integer(0)));
    if (row && pass(*row, st.integer(1))) ++count;
  }
  return count;
}

bool stepComplete(CommandContext& context, const QuestStepRow& step) {
  // In the counting rules (6 to 11) argument 0 is how many are needed and argument 1, where used,
  // the bar each must meet: 5 and 3 under type 6 ask for five heroes at stage 3 or higher.
  const auto args = splitIntegers(step.require);
  const auto arg = [&args](size_t i) { return integerAt(args, i); };
  switch (step.type) {
    case 1:
      return regionExplored(context, arg(0));
    case 2:
      return Roles(context.store).number(context.guid, "level") >= arg(0);
    case 3: {
      auto st = context.store.prepare("SELECT star FROM map_points WHERE guid = ? AND type = 3");
      st.with(context.guid);
      int64_t stars = 0;
      while (st.step()) stars += toInteger(st.text(0), 0);
      return stars >= arg(0);
    }
    case 4: {
      const auto p = point(context, arg(0), arg(1));
      return p && toInteger(p->star, 0) > 0;
    }
    case 5: {
      const auto p = point(context, arg(0), arg(1));
      const auto stars = p ? splitIntegers(p->star) : std::vector<int64_t>{};
      // Argument 2 is a position counted from 1: 2 reads index 1, while 0 and 1 both read index 0,
      // so a negative value never becomes a huge index.
      const auto n = static_cast<size_t>(std::max<int64_t>(0, arg(2) - 1));
      return integerAt(stars, n) > 0;
    }
    case 6:
      return countOf(context, "SELECT COUNT(*) FROM heroes WHERE guid = ? AND stage >= ?",
                     arg(1)) >= arg(0);
    case 7:
      return piecesWhere(context, [&](const EquipRow& row, int64_t) {
               return row.class_ == arg(1);
             }) >= arg(0);
    case 8:
      return countOf(context, "SELECT COUNT(*) FROM heroes WHERE guid = ? AND star >= ?", arg(1)) >=
             arg(0);
    case 9:
      return piecesWhere(context, [](const EquipRow& row, int64_t) {
               // Class and type are fixed by this rule; the step supplies only the count.
               return row.class_ == 5 && row.type == 1;
             }) >= arg(0);
    case 10:
      return countOf(context, "SELECT COUNT(*) FROM heroes WHERE guid = ? AND level >= ?",
                     arg(1)) >= arg(0);
    case 11:
      return piecesWhere(context,
                         [&](const EquipRow&, int64_t stage) { return stage >= arg(1); }) >= arg(0);
    default:
      // A step of an unknown type is never complete, so its chain stops there with QuestNotReady.
      return false;
  }
}

// The next step of a chain, and only once its rule is met.
Outcome mainGet(CommandContext& context) {
  const int catalog = context.request["catalog"].toInt();
  const int sort = context.request["index"].toInt();
  const QuestStepRow* step = context.content().tables().quests().step(catalog, sort);
  if (!step) return Outcome::refuse(Refusal::UnknownQuest);
  QuestRecord record = loadRecord(context);
  // Indexed by catalog - 1, so it has to follow the step lookup, which turns away unknown chains.
  // Being a reference, the increment below lands in the record that is saved and sent.
  int64_t& claimed = record.main[static_cast<size_t>(catalog - 1)];
  if (sort <= claimed) return Outcome::refuse(Refusal::NothingToClaim);
  // Steps go strictly one by one. With 3 claimed, index 3 is refused as already taken, index 5 as
  // not ready, and only index 4 has its rule checked against the store.
  if (sort != claimed + 1 || !stepComplete(context, *step)) {
    return Outcome::refuse(Refusal::QuestNotReady);
  }
  ++claimed;
  saveRecord(context, record);
  Payout payout(context);
  payout.pay(step->reward, 1, "main_quest");
  return payout.reply(
      Value{{"catalog", catalog}, {"index", sort}, {"main_quest", joinIntegers(record.main)}});
}

// Clears counts and claims together at the tables' current size and leaves the main chains alone.
// A role without a row is not touched; loadRecord later gives it zeros anyway. The role is the
// `guid` argument, not context.guid.
void renewDailyQuests(CommandContext& context, int64_t guid) {
  const size_t daily = dailyCount(context);
  context.store.prepare("UPDATE role_quests SET daily_quest = ?, daily_complete = ? WHERE guid = ?")
      .with(repeated("0", daily, " "), repeated("0", daily, ""), guid)
      .run();
}

}  // namespace

void addQuestCommands(RealmSetup& setup) {
  setup.schema.push_back({"role_quests_1",
                          "CREATE TABLE role_quests ("
                          "  guid INTEGER PRIMARY KEY REFERENCES roles(guid) ON DELETE CASCADE,"
                          "  daily_quest TEXT NOT NULL,"
                          "  daily_complete TEXT NOT NULL,"
                          "  main_quest TEXT NOT NULL);"});
  // The handlers work on context.guid, so they are registered for signed-in roles only.
  setup.commands.addSignedIn({
      {"quest.getInfo", getInfo},
      {"quest.update_daily", updateDaily},
      {"quest.complete_daily", completeDaily},
      {"quest.main_get", mainGet},
  });
  setup.resets.add("daily_quests", kDailyResetHour, renewDailyQuests);
}

}  // namespace hm::realm
