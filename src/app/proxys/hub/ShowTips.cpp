/*
 * Decides which hub badges are lit, from the role's records, the content tables, the server clock
 * and the local settings. Each rule returns 1 for lit and 0 for dark and changes nothing, so rules
 * may be called in whatever order suits. The results leave as a TipsEvent on the role's events,
 * either one badge through raise() or the whole set through upTips(). Callers must update the role
 * first, since the rules see only what is stored there.
 */
#include "app/proxys/hub/ShowTips.h"

#include <algorithm>

#include "app/frame/AppBase.h"
#include "app/models/Config.h"
#include "app/models/GameData.h"
#include "app/models/Hero.h"
#include "app/models/QuestStepProgress.h"
#include "app/models/Role.h"
#include "base/Strings.h"
#include "platform/Settings.h"
#include "tables/content/ContentTables.h"

namespace hm {

namespace {

constexpr int kDailyMonthCard = 8;
constexpr int kDailyMeal = 9;
constexpr int64_t kMonthCardSeconds = int64_t{30} * 24 * 3600;
constexpr int64_t kDaySeconds = int64_t{24} * 3600;
constexpr int kSignsPerMonth = 28;
constexpr int kDoorRunsPerDay = 2;
constexpr int kCarUpItem = 2002;
constexpr int kSevenDayCatalog = 2;

// An entry that does not read as a number counts as -1, so it cannot pass for 0.
bool listHas(const Value& list, int64_t value) {
  return std::any_of(list.items().begin(), list.items().end(),
                     [value](const Value& v) { return v.integer(-1) == value; });
}

}  // namespace

ShowTips::ShowTips(AppBase& app) : ShowTips(app.role(), app.config(), app.settings()) {}

// Takes the three parts separately so that a rule can run without the application object, as the
// main-quest badge rule set by QuestProxy does.
ShowTips::ShowTips(Role& role, const Config& config, Settings& settings)
    : role_(role), config_(config), settings_(settings) {}

Value ShowTips::single(Badge badge, int bOk) {
  return Value{{"idx", static_cast<int>(badge)}, {"bOk", bOk}};
}

// Sends the value it is given, 0 included, which is how a badge is put out again.
void ShowTips::raise(Badge badge, int bOk) const {
  role_.events().dispatch(TipsEvent{single(badge, bOk)});
}

int64_t ShowTips::now() const {
  return config_.now();
}

// A free gold draw needs both a remaining count and a ready time already past; a free stone draw
// needs only the count.
int ShowTips::Inn() const {
  const Value& inn = role_.attached("inn");
  const bool gold = inn["inn_gold"].integer() > 0 && inn["inn_gold_stamp"].integer() < now();
  return gold || inn["inn_stone"].integer() > 0 ? 1 : 0;
}

// `treasure` holds one character per catalog, counted from 1. With "101", catalog 2 reads the '0'
// and lights the badge; catalog 4 lies beyond the text and stays dark.
int ShowTips::Xunbao(std::optional<int> catalog) const {
  if (!catalog || *catalog < 1) return 0;
  const std::string treasure = role_.record()["treasure"].text();
  const auto index = static_cast<size_t>(*catalog - 1);
  return index < treasure.size() && treasure[index] == '0' ? 1 : 0;
}

int ShowTips::Mail() const {
  return role_.attached("newMail").truthy() ? 1 : 0;
}

int ShowTips::FistCharge() const {
  const Value& pays = role_.attached("pay_list");
  return pays.isContainer() && !pays.empty() ? 1 : 0;
}

// At the top of the ladder there is nothing left to upgrade to. Below it, the current level's row
// must be of type 1 and its `items1` covered by the items held.
int ShowTips::CarUp() const {
  const auto& ladder = role_.data().content->maps().car();
  const int level = role_.record()["car"].toInt();
  if (level >= static_cast<int>(ladder.size())) return 0;
  const CarRow* row = role_.data().content->maps().carLevel(level);
  return row && row->type == 1 && row->items1 <= role_.itemAmount(kCarUpItem) ? 1 : 0;
}

// The list carries bare 0s and 1s, so a value's position is all that identifies its badge.
// Reordering the entries, or inserting one before the end, would shift the meaning of those after
// it.
void ShowTips::upTips(std::optional<int> catalog) const {
  const int lit[] = {Inn(),        QuestDaily(), Quest(),        Association(), MonthSigned(),
                     TimeDoor(),   Login7Day(),  Hero(),         Activity(),    Mail(),
                     FistCharge(), CarUp(),      Xunbao(catalog)};
  Value list = Value::list();
  for (int on : lit) list.push(on);
  role_.events().dispatch(TipsEvent{Value{{"list", std::move(list)}}});
}

// Returns at the first claimable quest. Quests are walked by their position in `daily_quest`, so
// one without a count there is not considered, even a meal or month card that ignores the count
// itself.
int ShowTips::QuestDaily() const {
  const Value& quest = role_.attached("quest_data");
  const auto counts = splitIntegers(quest["daily_quest"].text());
  const std::string complete = quest["daily_complete"].text();
  const auto& tables = role_.data().content->quests();
  const ServerClock& clock = config_.clock();
  for (size_t i = 0; i < counts.size(); ++i) {
    const DailyQuestRow* row = tables.dailyQuest(static_cast<int>(i + 1));
    if (!row || row->level > role_.getLevel()) continue;
    const bool claimed = i < complete.size() && complete[i] == '1';
    // A meal can be claimed between the two comma-separated times in `require`, both ends
    // included. A missing or unreadable time leaves it dark.
    if (row->catalog == kDailyMeal) {
      const auto window = split(row->require, ',');
      if (claimed || window.size() < 2) continue;
      const auto from = clock.timeOnDay(window[0], now());
      const auto to = clock.timeOnDay(window[1], now());
      if (from && to && *from <= now() && now() <= *to) return 1;
    } else if (row->catalog == kDailyMonthCard) {
      const int64_t start = role_.record()["month_start"].integer();
      if (start <= 0) continue;
      // Days are counted from the midnight of the starting day, so a card started at 18:00 is on
      // day 1 until that midnight and on day 2 after it. Day 30 is the last.
      const int64_t cardDay = clock.midnightOf(start);
      if (now() >= cardDay + kMonthCardSeconds) continue;
      const int64_t day = (clock.dayStart() - cardDay) / kDaySeconds + 1;
      // One character per card day: on day 3, "110" has '0' at index 2, so that day's reward is
      // still to be taken.
      const std::string taken = role_.record()["month_get"].text();
      if (day >= 1 && day <= static_cast<int64_t>(taken.size()) &&
          taken[static_cast<size_t>(day - 1)] == '0') {
        return 1;
      }
    } else if (!claimed && counts[i] >= toInteger(row->require, 0)) {
      return 1;
    }
  }
  return 0;
}

// Lit when a captain is idle, or has returned alive. With a start of 1000 and a duration of 600,
// the return counts from 1600 on; a captain with a quest and a non-zero `die_stamp` does not light
// it.
int ShowTips::Association() const {
  const int64_t open = config_.data()["open_level_limit_new"]["l_society"].integer();
  if (role_.getLevel() < open) return 0;
  for (const Value& captain : role_.attached("captain").items()) {
    const int64_t quest = captain["quest_id"].integer();
    if (quest <= 0) return 1;
    const bool back = captain["start_stamp"].integer() + captain["stamp"].integer() <= now();
    if (captain["die_stamp"].integer() == 0 && back) return 1;
  }
  return 0;
}

// The two doors have separate weekday lists and run counts. Either one open today with fewer than
// 2 runs used is enough.
int ShowTips::TimeDoor() const {
  const Value& limits = config_.data();
  if (role_.getLevel() < limits["open_level_limit_new"]["l_door"].integer()) return 0;
  const int weekday = config_.clock().weekday();
  const auto runs = splitIntegers(role_.record()["timedoor"].text());
  const Value& open = limits["timedoor_open"];
  if (listHas(open[0], weekday) && integerAt(runs, 0) < kDoorRunsPerDay) return 1;
  if (listHas(open[1], weekday) && integerAt(runs, 1) < kDoorRunsPerDay) return 1;
  return 0;
}

int ShowTips::Quest() const {
  const auto& chains = role_.data().content->quests().chains();
  const auto done = splitIntegers(role_.attached("quest_data")["main_quest"].text());
  for (size_t c = 0; c < chains.size(); ++c) {
    // The number of steps claimed is also the index of the next one: after 2 claims, index 2 is
    // the third step. A finished chain has no such index and is skipped.
    const int64_t finished = integerAt(done, c);
    if (finished < 0 || finished >= static_cast<int64_t>(chains[c].size())) continue;
    const QuestStepRow& step = chains[c][static_cast<size_t>(finished)];
    // The next step is measured only if its `sort` has been reached: with 2 claimed, a `sort` of 3
    // or more passes.
    if (finished + 1 > step.sort) continue;
    if (QuestStepProgress::measure(role_, step.type, step.require).done) return 1;
  }
  return 0;
}

// The first number of `sign` must be under 28 and the third, a time, must fall before today's
// midnight, so signing today puts the badge out until tomorrow.
int ShowTips::MonthSigned() const {
  const auto sign = splitIntegers(role_.record()["sign"].text());
  return integerAt(sign, 0) < kSignsPerMonth && integerAt(sign, 2) < config_.clock().dayStart() ? 1
                                                                                                : 0;
}

// Without a reward record both values stay 0, which lights the badge for a new player as long as
// the track has days. Afterwards it needs a day left on the track and a last claim before today.
int ShowTips::Login7Day() const {
  int64_t sort = 0;
  int64_t stamp = 0;
  if (const Value* record = role_.getActivityRewardByCatalog(kSevenDayCatalog)) {
    sort = (*record)["sort"].integer();
    stamp = (*record)["stamp"].integer();
  }
  const auto days = role_.data().content->rewards().track(RewardTrack::SevenDayLogin);
  return static_cast<int64_t>(days.size()) > sort && config_.clock().dayStart() > stamp ? 1 : 0;
}

// An activity counts as seen when the start date saved for this player matches its current one, so
// a rerun with a new date lights the badge again. Activities past their end, or with an unreadable
// end, are passed over; an empty end means no limit.
int ShowTips::Activity() const {
  const std::string guid = std::to_string(role_.getGUID());
  for (const ActivityConfig& activity : config_.getActivity()) {
    if (!activity.endShowTime.empty()) {
      const auto end = config_.getTimeTableByString(activity.endShowTime);
      if (!end || *end <= now()) continue;
    }
    const std::string seen = settings_.getString(activity.id + "_" + guid);
    if (seen.empty() || seen != activity.startDate) return 1;
  }
  return 0;
}

// One hero that can be upgraded or can raise a skill is enough; with no heroes the badge is dark.
int ShowTips::Hero() const {
  const auto& heroes = role_.getHeros();
  return std::any_of(heroes.begin(), heroes.end(),
                     [](const auto& hero) { return hero->isUpgrade() || hero->isUpSkill(); })
             ? 1
             : 0;
}

}  // namespace hm
