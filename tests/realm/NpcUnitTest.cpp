// The NPC unit table as the realm reads it: every enemy id that a stage shows or that the realm
// fields in a fight of its own making stands for a hero of the catalog.
#include <gtest/gtest.h>

#include "realm/RealmContent.h"
#include "tables/HeroCatalog.h"
#include "tables/content/ContentTables.h"

namespace hm::realm::test {

namespace {

class NpcUnitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto loaded = RealmContent::load(RealmContent::defaultFolder());
    ASSERT_TRUE(loaded) << loaded.error();
    content_ = *loaded;
  }
  // The id's unit, which must be a hero of the catalog.
  void expectUnit(int npc) const {
    const std::optional<int> hero = content_->npcHero(npc);
    ASSERT_TRUE(hero.has_value()) << "NPC " << npc;
    EXPECT_NE(content_->heroes().hero(*hero), nullptr) << "NPC " << npc << " as hero " << *hero;
  }

  std::shared_ptr<const RealmContent> content_;
};

TEST_F(NpcUnitTest, EveryEnemyOfAStageAndOfTheRealmsOwnFightsHasAUnit) {
  const MapTables& maps = content_->tables().maps();
  for (const MapCatalogRow& region : maps.regions()) {
    const int first = region.catalog * 54;
    // Wandering creatures, fighting characters and the challenge map's stages.
    for (int step : {0, 6, 12, 18, 24}) expectUnit(first + step);
    for (int sort = 1; sort <= 4; ++sort) {
      for (int step : {0, 1, 2}) expectUnit(first + 6 * sort + step);
    }
  }
  for (const RandomBattleRow& encounter : content_->tables().encounters().battles()) {
    expectUnit(encounter.id * 6);
    expectUnit(encounter.id * 6 + 6);
  }
  // The units the opening's stages and the guides name.
  for (int npc : {42, 48, 54, 96, 102, 108, 150, 156, 162}) expectUnit(npc);
  for (int k = 0; k < 12; ++k) {
    for (int step : {0, 1, 2}) expectUnit(6442 + 18 * k + step);
  }
}

TEST_F(NpcUnitTest, AnIdTheTableLacksHasNoUnit) {
  EXPECT_FALSE(content_->npcHero(0).has_value());
  EXPECT_FALSE(content_->npcHero(-6).has_value());
  EXPECT_FALSE(content_->npcHero(1).has_value());
}

}  // namespace
}  // namespace hm::realm::test
