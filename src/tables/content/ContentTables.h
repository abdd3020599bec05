#pragma once
// Every game content table of one language, loaded together from the language's folders. The
// set is immutable and shared: a language switch or a patch loads a new set, and whoever still
// holds rows of the old one keeps them alive until they let go.
#include <memory>
#include <string>
#include <string_view>

#include "base/Result.h"
#include "tables/content/ActivityTables.h"
#include "tables/content/DoorTable.h"
#include "tables/content/EncounterTables.h"
#include "tables/content/EquipTables.h"
#include "tables/content/GuideScript.h"
#include "tables/content/GuildTables.h"
#include "tables/content/ItemTable.h"
#include "tables/content/MapTables.h"
#include "tables/content/ProfileTables.h"
#include "tables/content/QuestTables.h"
#include "tables/content/RewardTables.h"
#include "tables/content/RulePages.h"
#include "tables/content/ShopTables.h"
#include "tables/content/TableFolders.h"

namespace hm {

class ContentTables {
 public:
  static Result<std::shared_ptr<const ContentTables>> load(const TableFolders& folders);

  const ActivityTables& activities() const { return activities_; }
  const DoorTable& doors() const { return doors_; }
  const EncounterTables& encounters() const { return encounters_; }
  const EquipTables& equipment() const { return equipment_; }
  const GuideScript& guides() const { return guides_; }
  const GuildTables& guild() const { return guild_; }
  const ItemTable& items() const { return items_; }
  const MapTables& maps() const { return maps_; }
  const ProfileTables& profile() const { return profile_; }
  const QuestTables& quests() const { return quests_; }
  const RewardTables& rewards() const { return rewards_; }
  const RulePages& rulePages() const { return rulePages_; }
  const ShopTables& shops() const { return shops_; }

  // The marquee names a row of a table by the table's file name. Only the tables that can
  // name a row this way are known here; any other name, whatever the server sends, finds
  // nothing and loads nothing.
  std::string nameByData(std::string_view file, std::string_view effect, int type) const;

 private:
  ActivityTables activities_;
  DoorTable doors_;
  EncounterTables encounters_;
  EquipTables equipment_;
  GuideScript guides_;
  GuildTables guild_;
  ItemTable items_;
  MapTables maps_;
  ProfileTables profile_;
  QuestTables quests_;
  RewardTables rewards_;
  RulePages rulePages_;
  ShopTables shops_;
};

}  // namespace hm
