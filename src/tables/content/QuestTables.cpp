/*
 * Loads the main quest chains, the daily quests and the society missions, and finds single rows by
 * number. The chains are grouped, so a step needs its chain and its place there, while the other
 * two tables are flat and need just an id. Errors from all three tables meet in one collector that
 * load() checks once before it returns anything. Quest progress is not worked out here.
 */
#include "tables/content/QuestTables.h"

#include "tables/content/EncodedText.h"
#include "tables/content/TableRows.h"

namespace hm {

using table_rows::groupField;
using table_rows::positionField;

// The three tables do not refer to one another here, so their order affects no row. The single
// check at the end keeps partly loaded tables from reaching the caller.
Result<QuestTables> QuestTables::load(const TableFolders& folders) {
  QuestTables t;
  table_rows::GroupLoad load;
  load.take(table_rows::loadGroups(folders, "basic_quest", "chain",
                                   [](const FieldReader& row, size_t position, size_t chain) {
                                     // `catalog` is checked against the chain and `sort` against
                                     // the place in it, which is what step() relies on. A step may
                                     // leave out `level`, `index` and `window`: the level then
                                     // becomes 1, not the struct's default of 0, and the index 0.
                                     return QuestStepRow{
                                         .catalog = groupField(row, "catalog", chain),
                                         .sort = positionField(row, "sort", position),
                                         .type = row.key("type").toInt(),
                                         .require = row.key("require").toText(),
                                         .reward = readRewardText(row.key("reward")),
                                         .name = row.key("name").toText(),
                                         .desc = row.key("desc").toText(),
                                         .icon = row.key("icon").toText(),
                                         .level = row.key("level").optInt(1),
                                         .index = row.key("index").optInt(0),
                                         .window = row.key("window").optText()};
                                   }),
            t.chains_);
  load.take(table_rows::loadList(folders, "basic_quest_daily",
                                 [](const FieldReader& row, size_t position) {
                                   // The reward is kept as plain text here, unlike in the chains,
                                   // because its form depends on the catalog. The row is built
                                   // first so that the check below can look at the catalog already
                                   // read.
                                   DailyQuestRow daily{.id = positionField(row, "id", position),
                                                       .catalog = row.key("catalog").toInt(),
                                                       .level = row.key("level").toInt(),
                                                       .require = row.key("require").toText(),
                                                       .reward = row.key("reward").toText(),
                                                       .window = row.key("window").toText(),
                                                       .index = row.key("index").toInt(),
                                                       .icon = row.key("icon").toText(),
                                                       .name = row.key("name").toText(),
                                                       .desc = row.key("desc").toText()};
                                   // A meal window's reward is a bare number of action points.
                                   if (daily.catalog != 9) (void)readRewardText(row.key("reward"));
                                   // For catalog 9 the reward has been read as text only, so a
                                   // malformed number of action points is not noticed during the
                                   // load.
                                   return daily;
                                 }),
            t.daily_);
  load.take(table_rows::loadList(folders, "basic_quest_association",
                                 [](const FieldReader& row, size_t position) {
                                   // The reward is a bare number whose meaning depends on
                                   // `reward_type`: type 2 with reward 500 is 500 gold. It is
                                   // therefore read with toInt() and not as a RewardString.
                                   // `class_` has its underscore because `class` is a C++ keyword;
                                   // the table key has none.
                                   return MissionRow{.id = positionField(row, "id", position),
                                                     .name = row.key("name").toText(),
                                                     .desc = row.key("desc").toText(),
                                                     .icon = row.key("icon").toText(),
                                                     .class_ = row.key("class").toInt(),
                                                     .time = row.key("time").toInt(),
                                                     .reward_type = row.key("reward_type").toInt(),
                                                     .reward = row.key("reward").toInt(),
                                                     .prestige = row.key("prestige").toInt(),
                                                     .success1 = row.key("success1").toInt(),
                                                     .success2 = row.key("success2").toInt()};
                                 }),
            t.missions_);
  // Must come before the return, since the rows handed over so far may include ones whose fields
  // failed.
  if (load.failed()) return load.error();
  return t;
}

// The chain comes first and the step second: step(2, 3) is the third step of chain 2.
const QuestStepRow* QuestTables::step(int catalog, int sort) const {
  return table_rows::rowAt(chains_, catalog, sort);
}
// Daily quests and missions are numbered through the whole table, so one number is enough.
const DailyQuestRow* QuestTables::dailyQuest(int id) const {
  return table_rows::rowAt(daily_, id);
}
const MissionRow* QuestTables::mission(int id) const {
  return table_rows::rowAt(missions_, id);
}

}  // namespace hm
