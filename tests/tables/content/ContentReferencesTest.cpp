// The content tables name rows only through the tables that can, and every reference between
// them holds; what they name is kept in lists beside this file.
#include <gtest/gtest.h>

#include <set>

#include "ContentReferences.h"
#include "tables/content/ContentTables.h"
#include "tables/content/ContentTestFolders.h"

namespace hm::test {
namespace {

TEST(ContentTables, NameRowsOnlyThroughTheTablesThatCan) {
  const auto tables = ContentTables::load(contentFolders());
  ASSERT_TRUE(tables.ok()) << tables.error();
  const MapPointRow* dungeon = (*tables)->maps().point(1, 3);
  EXPECT_EQ((*tables)->nameByData("basic_maps", dungeon->effect, 3), dungeon->name);
  for (const char* other : {"basic_items", "../basic_maps", "app.classes.basic_maps", ""})
    EXPECT_EQ((*tables)->nameByData(other, dungeon->effect, 3), "") << other;
}

TEST(ContentTables, EveryReferenceBetweenTheTablesHolds) {
  const auto tables = ContentTables::load(contentFolders());
  ASSERT_TRUE(tables.ok()) << tables.error();
  References refs(**tables);
  followAll(**tables, refs);
  std::string faults;
  for (const auto& f : refs.faults()) faults += f + "\n";
  EXPECT_TRUE(refs.faults().empty()) << faults;

  // The pictures, skeletons and movies the tables name, for the art to be checked against;
  // the list is kept with the tests so that a change of content shows in review.
  expectList(
      "pictures.txt",
      "# Pictures (under the resource roots), skeletons and movies the content tables name.\n",
      refs.pictures());
  // The hero ids and NPC units the tables name belong to the hero tables.
  std::set<std::string> named;
  for (int h : refs.heroes()) named.insert("hero " + std::to_string(h));
  for (int n : refs.npcUnits()) named.insert("npc " + std::to_string(n));
  expectList("heroes.txt", "# Hero ids and NPC unit ids the content tables name.\n", named);
}

}  // namespace
}  // namespace hm::test
