// Region 1 tells the first story a new player reads: each stage's words speak of the enemy
// that leads its first wave, in both languages.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/Strings.h"
#include "tables/HeroCatalog.h"
#include "tables/HeroRow.h"
#include "tables/content/ContentTestFolders.h"
#include "tables/content/MapTables.h"

namespace hm {
namespace {

using test::contentFolders;

// A unit's name without its rank (elite, leader, commander), as a story names its kind.
std::string family(std::string name, const std::string& language) {
  const char* ranks[2][3] = {{"精锐", "首领", "统领"}, {"精銳", "首領", "統領"}};
  for (const char* rank : ranks[language == "zh_TW" ? 1 : 0]) {
    if (name.rfind(rank, 0) == 0) return name.substr(std::string(rank).size());
  }
  return name;
}

TEST(StageWords, RegionOnesStagesNameTheEnemyOfTheirFirstWave) {
  for (const std::string language : {"zh_CN", "zh_TW"}) {
    const TableFolders folders = contentFolders(language.c_str());
    const auto maps = MapTables::load(folders);
    ASSERT_TRUE(maps.ok()) << maps.error();
    const auto npcs = folders.load("basic_npc");
    ASSERT_TRUE(npcs.ok()) << npcs.error();
    std::filesystem::path heroTables;
    for (const auto& folder : folders.folders()) {
      if (std::filesystem::exists(folder / "basic_heros.json")) {
        heroTables = folder;
        break;
      }
    }
    const auto heroes = HeroCatalog::load(heroTables);
    ASSERT_TRUE(heroes.ok()) << heroes.error();
    int stages = 0;
    for (const MapPointRow& point : *maps->pointsOf(1)) {
      if (point.type != MapObjectType::Dungeon) continue;
      const DungeonLevelRow* level =
          maps->dungeonLevel(static_cast<int>(toInteger(point.effect)), 1);
      ASSERT_NE(level, nullptr) << point.name;
      const auto lead = splitWords(split(level->show_npc, ',').front()).front();
      const HeroRow* unit = (*heroes)->hero(static_cast<int>((*npcs)["id" + lead][1].integer()));
      ASSERT_NE(unit, nullptr) << point.name << ": NPC " << lead;
      EXPECT_NE(point.desc.find(family(unit->getName(), language)), std::string::npos)
          << language << " " << point.name << " leads with " << unit->getName() << ": "
          << point.desc;
      ++stages;
    }
    EXPECT_EQ(stages, 5) << language;
  }
}

}  // namespace
}  // namespace hm
