/*
 * Reads the reward activity tables into typed rows and answers the few lookups that need more than
 * the whole list. Loading goes table by table through one GroupLoad, which gathers the outcomes,
 * so a caller gets either the full set or an error. Reward texts pass through readRewardText on
 * the way in, so a malformed one is reported at load. The lookups return pointers into the
 * object's own lists, which stay valid only while that object lives and is not assigned to or
 * moved from.
 */
#include "tables/content/ActivityTables.h"

#include "base/Strings.h"
#include "tables/content/EncodedText.h"
#include "tables/content/TableRows.h"

namespace hm {

namespace {

using table_rows::loadList;

// Makes the row reader for the level, power and tower tables, which differ only in the field that
// holds the requirement: milestone("tower") reads "tower" into requirement. The lambda keeps the
// bare pointer, so the name passed in must outlive it, as a string literal does.
auto milestone(const char* field) {
  return [field](const FieldReader& row, size_t position) {
    return ActivityMilestoneRow{.id = table_rows::positionField(row, "id", position),
                                .requirement = row.key(field).toInt(),
                                .reward = readRewardText(row.key("reward")),
                                .name = row.key("name").toText(),
                                .desc = row.key("desc").toText()};
  };
}

// Shared by the login and the sign-in table. The day number is taken as stored and is not compared
// with the row's position.
ActivityDayRow readDay(const FieldReader& row) {
  return {.sign = row.key("sign").toInt(),
          .reward = readRewardText(row.key("reward")),
          .name = row.key("name").toText(),
          .desc = row.key("desc").toText()};
}

// The stored decimal text of a requirement; anything but digits is a fault of the table.
int decimalText(const FieldReader& field) {
  const std::string text = field.toText();
  // The fallback of -1 sends text that is no number down the same path as a negative number, while
  // "0" passes. If reading the text has already failed, that first message is kept.
  const int64_t value = toInteger(text, -1);
  if (!field.failed() && value < 0)
    field.fail("expected a whole number in text, got \"" + text + "\"");
  return static_cast<int>(value);
}

}  // namespace

Result<ActivityTables> ActivityTables::load(const TableFolders& folders) {
  ActivityTables t;
  // Collects the result of each table below, so the outcome is tested once, after the last one.
  table_rows::GroupLoad load;
  load.take(loadList(folders, "basic_activity_charge",
                     [](const FieldReader& row, size_t position) {
                       return ActivityChargeRow{
                           .id = table_rows::positionField(row, "id", position),
                           .name = row.key("name").toText(),
                           .desc = row.key("desc").toText(),
                           .require = decimalText(row.key("require")),
                           .reward = readRewardText(row.key("reward"))};
                     }),
            t.charge_);
  // These rows carry no id and their reader takes no position: the weekday is the key, and
  // chargeHeroOn searches for it.
  load.take(loadList(folders, "basic_activity_charge_hero",
                     [](const FieldReader& row) {
                       return ActivityChargeHeroRow{.week = row.key("week").toInt(),
                                                    .icon = row.key("icon").toInt(),
                                                    .require = row.key("require").toInt(),
                                                    .reward = readRewardText(row.key("reward")),
                                                    .name = row.key("name").toText(),
                                                    .desc = row.key("desc").toText()};
                     }),
            t.chargeHero_);
  load.take(loadList(folders, "basic_activity_equip_shop",
                     [](const FieldReader& row, size_t position) {
                       return ActivityEquipShopRow{
                           .id = table_rows::positionField(row, "id", position),
                           .name = row.key("name").toText(),
                           .desc = row.key("desc").toText()};
                     }),
            t.equipShop_);
  load.take(loadList(folders, "basic_activity_level_rewards", milestone("level")), t.level_);
  load.take(loadList(folders, "basic_activity_login_reward", readDay), t.login_);
  load.take(loadList(folders, "basic_activity_power_rewards", milestone("power")), t.power_);
  load.take(loadList(folders, "basic_activity_sign_rewards", readDay), t.sign_);
  load.take(loadList(folders, "basic_activity_tower_rewards", milestone("tower")), t.tower_);
  load.take(loadList(folders, "basic_activity_lottery",
                     [](const FieldReader& row) {
                       return ActivityLotteryRow{.catalog = row.key("catalog").toInt(),
                                                 .sort = row.key("sort").toInt(),
                                                 .req_vip = row.key("req_vip").toInt(),
                                                 .req_number = row.key("req_number").toInt(),
                                                 .show = row.key("show").toInt()};
                     }),
            t.lottery_);
  load.take(loadList(folders, "basic_activity_exchange",
                     [](const FieldReader& row, size_t position) {
                       // Both sides of the exchange are reward strings with the default count
                       // rule, so each entry needs its amount.
                       return ActivityExchangeRow{
                           .id = table_rows::positionField(row, "id", position),
                           .reward = readRewardText(row.key("reward")),
                           .sell = readRewardText(row.key("sell")),
                           .max_times = row.key("max_times").toInt()};
                     }),
            t.exchange_);
  if (load.failed()) return load.error();
  return t;
}

const ActivityChargeHeroRow* ActivityTables::chargeHeroOn(int weekday) const {
  const ActivityChargeHeroRow* found = nullptr;
  // The scan runs to the end on purpose of the last match: with weeks 3, 5, 3, weekday 3 gives the
  // third row. Stopping at the first hit would change the result. An unlisted weekday gives null.
  for (const auto& row : chargeHero_)
    if (row.week == weekday) found = &row;
  return found;
}

const ActivityEquipShopRow* ActivityTables::equipShopOffer(int id) const {
  // The offer id is used as the row's place in the list, so reordering the table changes which
  // offer an id finds.
  return table_rows::rowAt(equipShop_, id);
}

// Builds a new list of pointers to the rows held here, without copying the rows. An unknown
// catalog gives an empty list, and sort plays no part in the order.
std::vector<const ActivityLotteryRow*> ActivityTables::lotteryStages(int catalog) const {
  std::vector<const ActivityLotteryRow*> stages;
  for (const auto& row : lottery_)
    if (row.catalog == catalog) stages.push_back(&row);
  return stages;
}

}  // namespace hm
