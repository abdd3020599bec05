// Everything the content tables name is drawn: pictures, rigs, movies, and the portrait and
// figure of every hero, including the heroes that enemy units fight as.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "ContentReferences.h"
#include "base/SearchPaths.h"
#include "tables/HeroCatalog.h"
#include "tables/HeroRow.h"
#include "tables/TableFile.h"
#include "tables/content/ContentTables.h"
#include "tables/content/ContentTestFolders.h"

namespace hm::test {
namespace {

// "basic_npc": rows of [NPC unit, hero], the hero whose figure and skills the unit fights with.
std::map<int, int> npcHeroes() {
  std::map<int, int> heroes;
  const auto table =
      TableFile::load(std::filesystem::path(HM_SOURCE_DIR) / "languages/zh_CN/tables", "basic_npc");
  if (!table) return heroes;
  for (const auto& [key, row] : table->fields())
    heroes[static_cast<int>(row[0].integer())] = static_cast<int>(row[1].integer());
  return heroes;
}

// Where the game looks for art: the baked pictures and rigs of this build, then the sources.
SearchPaths artRoots() {
  SearchPaths paths;
#ifdef HM_BAKED_DIR
  paths.addRoot(HM_BAKED_DIR);
#endif
  paths.addRoot(std::filesystem::path(HM_SOURCE_DIR) / "res");
  paths.addRoot(std::filesystem::path(HM_SOURCE_DIR) / "languages/zh_CN");
  return paths;
}

// Every picture, rig and movie the tables name, every hero they name (with the hero's portrait
// and figure) and every hero an enemy unit fights as: found in the art of this build. What is
// not drawn yet is kept in a list with the tests, so that a new gap fails and a mended one is
// taken off the list in the same change.
TEST(ContentTables, EveryPictureAndFigureTheTablesNameIsDrawn) {
  const auto tables = ContentTables::load(contentFolders());
  ASSERT_TRUE(tables.ok()) << tables.error();
  const auto heroes =
      HeroCatalog::load(std::filesystem::path(HM_SOURCE_DIR) / "languages/zh_CN/tables");
  ASSERT_TRUE(heroes.ok()) << heroes.error();
  References refs(**tables);
  followAll(**tables, refs);

  std::set<std::string> art = refs.pictures();
  std::set<std::string> missing;
  const auto npcs = npcHeroes();
  ASSERT_FALSE(npcs.empty());
  std::set<int> named = refs.heroes();
  for (int unit : refs.npcUnits()) {
    const auto hero = npcs.find(unit);
    if (hero == npcs.end()) {
      missing.insert("npc " + std::to_string(unit) + " (no basic_npc row)");
      continue;
    }
    named.insert(hero->second);
  }
  for (int id : named) {
    const HeroRow* hero = (*heroes)->hero(id);
    if (!hero) {
      missing.insert("hero " + std::to_string(id) + " (no basic_heros row)");
      continue;
    }
    art.insert("images/heros/" + hero->getSkin() + ".png");
    art.insert("rigs/heroes/" + hero->getSkin() + ".json");
  }
  const SearchPaths paths = artRoots();
  for (const auto& name : art)
    if (!paths.exists(name)) missing.insert(name);
  expectList("missing_art.txt",
             "# Named by the content tables and not drawn yet. Take a line off when its art "
             "lands.\n",
             missing);
}

}  // namespace
}  // namespace hm::test
