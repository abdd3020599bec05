// The world's words speak of what is fought: every stage's description, a recruit's trial and
// every random encounter name the kind of enemy that leads each fight, and an encounter draws
// that enemy, in both languages.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/Strings.h"
#include "tables/HeroCatalog.h"
#include "tables/HeroRow.h"
#include "tables/content/ContentTestFolders.h"
#include "tables/content/EncounterTables.h"
#include "tables/content/MapTables.h"

namespace hm {
namespace {

using test::contentFolders;

// The realm fields an encounter row's units by rule: the first from NPC id row * 6.
constexpr int kIdsPerEncounter = 6;

// A unit's name without its rank (elite, leader, commander), as a story names its kind.
std::string family(std::string name, const std::string& language) {
  const char* ranks[2][3] = {{"精锐", "首领", "统领"}, {"精銳", "首領", "統領"}};
  for (const char* rank : ranks[language == "zh_TW" ? 1 : 0]) {
    if (name.rfind(rank, 0) == 0) return name.substr(std::string(rank).size());
  }
  return name;
}

class StageWords : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    const TableFolders folders = contentFolders(GetParam().c_str());
    auto maps = MapTables::load(folders);
    ASSERT_TRUE(maps.ok()) << maps.error();
    maps_ = std::move(*maps);
    auto encounters = EncounterTables::load(folders);
    ASSERT_TRUE(encounters.ok()) << encounters.error();
    encounters_ = std::move(*encounters);
    std::filesystem::path heroTables;
    for (const auto& folder : folders.folders()) {
      if (std::filesystem::exists(folder / "basic_heros.json")) {
        heroTables = folder;
        break;
      }
    }
    auto heroes = HeroCatalog::load(heroTables);
    ASSERT_TRUE(heroes.ok()) << heroes.error();
    heroes_ = *heroes;
  }

  // The unit an NPC id of a fight stands for.
  const HeroRow* unit(int npc) const { return heroes_->hero(maps_.npcHero(npc)); }

  // The unit that leads the first wave of a stage.
  const HeroRow* lead(const DungeonLevelRow& level) const {
    const auto first = splitWords(split(level.show_npc, ',').front());
    return first.empty() ? nullptr : unit(static_cast<int>(toInteger(first.front())));
  }

  MapTables maps_;
  EncounterTables encounters_;
  std::shared_ptr<const HeroCatalog> heroes_;
};

// The stage dialog shows the point's one description for all of a dungeon's levels, so it
// names the enemy that leads each of them.
TEST_P(StageWords, EveryStageAndTrialNamesTheEnemyThatLeadsEachLevel) {
  const std::string& language = GetParam();
  int stages = 0, trials = 0;
  for (const MapCatalogRow& region : maps_.regions()) {
    for (const MapPointRow& point : *maps_.pointsOf(region.catalog)) {
      const bool trial = point.type == MapObjectType::Recruit;
      if (point.type != MapObjectType::Dungeon && !trial) continue;
      const std::string group = trial ? split(point.condition, ',').front() : point.effect;
      const auto* levels = maps_.dungeon(static_cast<int>(toInteger(group)));
      ASSERT_TRUE(levels != nullptr && !levels->empty()) << region.name << " " << point.name;
      for (const DungeonLevelRow& level : *levels) {
        const HeroRow* leader = lead(level);
        ASSERT_NE(leader, nullptr) << region.name << " " << level.name << ": " << level.show_npc;
        EXPECT_NE(point.desc.find(family(leader->getName(), language)), std::string::npos)
            << language << " " << region.name << " " << level.name << " leads with "
            << leader->getName() << ": " << point.desc;
      }
      ++(trial ? trials : stages);
    }
  }
  EXPECT_GE(stages, 24 * 4) << "every region has its stages";
  EXPECT_GT(trials, 0) << "some regions recruit through a trial";
}

TEST_P(StageWords, EveryEncounterNamesAndDrawsTheUnitItFieldsFirst) {
  const std::string& language = GetParam();
  ASSERT_FALSE(encounters_.battles().empty());
  for (const RandomBattleRow& row : encounters_.battles()) {
    const HeroRow* first = unit(row.id * kIdsPerEncounter);
    ASSERT_NE(first, nullptr) << "encounter " << row.id;
    EXPECT_EQ(row.hero_id, first->getId()) << "encounter " << row.id << " " << row.name;
    const std::string words = row.name + row.desc;
    EXPECT_NE(words.find(family(first->getName(), language)), std::string::npos)
        << language << " encounter " << row.id << " fields " << first->getName() << ": " << row.name
        << " " << row.desc;
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, StageWords, ::testing::Values("zh_CN", "zh_TW"));

}  // namespace
}  // namespace hm
