/*
 * Loads the reward tiers and two tables of ranking bands, and picks out the tiers of one track on
 * request.
 */
#include "tables/content/RewardTables.h"

#include "tables/content/EncodedText.h"
#include "tables/content/TableRows.h"

namespace hm {

namespace {

// Shared by the ranking and tower tables, whose rows have the same two fields. Bands carry no
// number, so their order in the table is all that tells them apart.
RankBandRow readBand(const FieldReader& row) {
  return {.desc = row.key("desc").toText(), .reward = readRewardText(row.key("reward"))};
}

}  // namespace

Result<RewardTables> RewardTables::load(const TableFolders& folders) {
  RewardTables t;
  table_rows::GroupLoad load;
  load.take(table_rows::loadList(folders, "basic_rewards",
                                 [](const FieldReader& row) {
                                   return RewardTierRow{.catalog = row.key("catalog").toInt(),
                                                        .sort = row.key("sort").toInt(),
                                                        .require = row.key("require").toInt(),
                                                        .reward = readRewardText(row.key("reward")),
                                                        .name = row.key("name").toText(),
                                                        .desc = row.key("desc").toText()};
                                 }),
            t.rewards_);
  load.take(table_rows::loadList(folders, "basic_ranking_rewards", readBand), t.ranking_);
  load.take(table_rows::loadList(folders, "basic_tower_reward", readBand), t.tower_);
  if (load.failed()) return load.error();
  return t;
}

// Keeps table order and does not sort by `sort`. The pointers lead into rewards_, so they must not
// outlive this object. A track without tiers gives an empty vector.
std::vector<const RewardTierRow*> RewardTables::track(RewardTrack track) const {
  std::vector<const RewardTierRow*> tiers;
  for (const auto& row : rewards_)
    if (row.catalog == static_cast<int>(track)) tiers.push_back(&row);
  return tiers;
}

}  // namespace hm
