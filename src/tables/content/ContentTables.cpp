/*
 * Gathers the content tables of one language into a single shared set and answers name lookups by
 * table file name. Loading passes the same folders to each group and hands the set out only if
 * none failed, so callers see a complete set or an error.
 */
#include "tables/content/ContentTables.h"

#include "tables/content/TableRows.h"

namespace hm {

Result<std::shared_ptr<const ContentTables>> ContentTables::load(const TableFolders& folders) {
  auto t = std::make_shared<ContentTables>();
  table_rows::GroupLoad load;
  load.take(ActivityTables::load(folders), t->activities_);
  load.take(DoorTable::load(folders), t->doors_);
  load.take(EncounterTables::load(folders), t->encounters_);
  load.take(EquipTables::load(folders), t->equipment_);
  load.take(GuideScript::load(folders), t->guides_);
  load.take(GuildTables::load(folders), t->guild_);
  load.take(ItemTable::load(folders), t->items_);
  load.take(MapTables::load(folders), t->maps_);
  load.take(ProfileTables::load(folders), t->profile_);
  load.take(QuestTables::load(folders), t->quests_);
  load.take(RewardTables::load(folders), t->rewards_);
  load.take(RulePages::load(folders), t->rulePages_);
  load.take(ShopTables::load(folders), t->shops_);
  if (load.failed()) return load.error();
  // From here on the set is reachable only through a pointer to const.
  return std::shared_ptr<const ContentTables>(std::move(t));
}

}  // namespace hm

namespace hm {

std::string ContentTables::nameByData(std::string_view file, std::string_view effect,
                                      int type) const {
  if (file == "basic_maps") return maps_.getNameByData(effect, type);
  // An empty text is the answer for an unknown table.
  return {};
}

}  // namespace hm
