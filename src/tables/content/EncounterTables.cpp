/*
 * Loads the dialogue sequences and the random encounter tables, and finds their entries by number.
 * Dialogues are lists of step lists and go through their own loader, while the encounter tables
 * use the common list loader with a row reader each. All of them report to one GroupLoad, so a
 * fault in any table fails the whole load. The lookups return pointers into the lists held here,
 * or null when there is nothing to give.
 */
#include "tables/content/EncounterTables.h"

#include "tables/content/EncodedText.h"
#include "tables/content/TableRows.h"

namespace hm {

namespace {

using table_rows::positionField;

// A list whose elements are dialogue sequences; an empty element is a sequence with no steps.
Result<std::vector<GuideSteps>> loadSequences(const TableFolders& folders, std::string_view name) {
  auto table = folders.load(name);
  if (!table) return fail(table.error());
  // The reader is given the table's file name along with its root value, so a fault can be traced
  // to its file.
  const FieldReader root(*table, table_rows::fileOf(name));
  std::vector<GuideSteps> sequences;
  // Elements are counted from 1. Each one adds a sequence, even an empty one, because dropping it
  // would shift the numbers of the sequences after it.
  if (root.expectList())
    for (size_t i = 1; i <= root.size(); ++i)
      sequences.push_back(readGuideSteps(root.at(i, "sequence")));
  // Tested after the loop, so a sequence list with a fault is never returned.
  if (root.failed()) return fail(root.error());
  return sequences;
}

// Treats a missing sequence and one with no steps alike: both give null. A caller that gets a
// pointer can rely on at least one step. With three sequences whose second is empty, 2 gives null
// and 3 still gives the third.
const GuideSteps* sequenceAt(const std::vector<GuideSteps>& list, int n) {
  const GuideSteps* steps = table_rows::rowAt(list, n);
  return steps && !steps->empty() ? steps : nullptr;
}

}  // namespace

Result<EncounterTables> EncounterTables::load(const TableFolders& folders) {
  using table_rows::loadList;
  EncounterTables t;
  table_rows::GroupLoad load;
  load.take(loadSequences(folders, "basic_maps_dialogue"), t.stories_);
  load.take(loadSequences(folders, "basic_npc_dialogue"), t.conversations_);
  load.take(loadList(folders, "basic_random_battle",
                     [](const FieldReader& row, size_t position) {
                       // The loot text may leave amounts out, so an entry such as "2 15" is
                       // accepted here, unlike in the mineral and treasure rows below.
                       return RandomBattleRow{.id = positionField(row, "id", position),
                                              .catalog = row.key("catalog").toInt(),
                                              .name = row.key("name").toText(),
                                              .desc = row.key("desc").toText(),
                                              .level = row.key("level").toInt(),
                                              .hero_id = row.key("hero_id").toInt(),
                                              .show_loots = readRewardText(row.key("show_loots"),
                                                                           RewardCounts::Optional),
                                              .action_point = row.key("action_point").toInt()};
                     }),
            t.battles_);
  load.take(loadList(folders, "basic_random_reward",
                     [](const FieldReader& row, size_t position) {
                       // The effect is kept as plain text, with no check of its form at this
                       // point.
                       return RandomRewardRow{.id = positionField(row, "id", position),
                                              .catalog = row.key("catalog").toInt(),
                                              .type = row.key("type").toInt(),
                                              .effect = row.key("effect").toText(),
                                              .desc = row.key("desc").toText()};
                     }),
            t.bonuses_);
  load.take(loadList(folders, "basic_random_mineral",
                     [](const FieldReader& row, size_t position) {
                       RandomMineralRow m{.id = positionField(row, "id", position),
                                          .type = row.key("type").toInt(),
                                          .cost = row.key("cost").toInt(),
                                          .icon = row.key("icon").toText()};
                       // The row's own reward container sets how many numbered fields are read;
                       // index 0 takes "reward1", index 1 takes "reward2". Changing its size
                       // changes which fields the table must provide.
                       for (size_t i = 0; i < m.reward.size(); ++i)
                         m.reward[i] = readRewardText(row.key("reward" + std::to_string(i + 1)));
                       return m;
                     }),
            t.minerals_);
  load.take(loadList(folders, "basic_random_treasure",
                     [](const FieldReader& row, size_t position) {
                       RandomTreasureRow r{.id = positionField(row, "id", position)};
                       // Same numbering as for the minerals: index 0 takes "cost1". The costs are
                       // written as reward strings, and their amounts are required.
                       for (size_t i = 0; i < r.cost.size(); ++i)
                         r.cost[i] = readRewardText(row.key("cost" + std::to_string(i + 1)));
                       return r;
                     }),
            t.treasures_);
  // The partly filled object is dropped when any table failed.
  if (load.failed()) return load.error();
  return t;
}

// The region's catalog number is the place of its story in the list, so the table's order matters.
const GuideSteps* EncounterTables::regionStory(int catalog) const {
  return sequenceAt(stories_, catalog);
}
const GuideSteps* EncounterTables::conversation(int sequence) const {
  return sequenceAt(conversations_, sequence);
}
// This and the lookups below take the id as a place in the list, which is why the row readers
// above read it through positionField with the row's position.
const RandomBattleRow* EncounterTables::battle(int id) const {
  return table_rows::rowAt(battles_, id);
}
const RandomRewardRow* EncounterTables::bonus(int id) const {
  return table_rows::rowAt(bonuses_, id);
}
const RandomMineralRow* EncounterTables::mineral(int id) const {
  return table_rows::rowAt(minerals_, id);
}
const RandomTreasureRow* EncounterTables::treasure(int id) const {
  return table_rows::rowAt(treasures_, id);
}

}  // namespace hm
