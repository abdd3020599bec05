// Reward strings read against the real tables, and the attribute panels of the configuration.
#include <gtest/gtest.h>

#include <filesystem>

#include "ModelsFixture.h"
#include "engine/Director.h"
#include "engine/ui/RichText.h"
#include "tables/HeroCatalog.h"
#include "tables/content/ContentTables.h"

namespace hm {
namespace {

using RewardStringTest = test::ModelsFixture;

TEST_F(RewardStringTest, ItemsCurrenciesHeroesAndSmallIconsAreNamedDrawnAndFramed) {
  const auto rewards = config_.itemStrToList("1 1001 5,3 1 200,2 3 1,-1 2,3 3 50,9 9 9");
  ASSERT_EQ(rewards.size(), 6u);
  const ItemRow& stone = *tables().items().item(1001);
  EXPECT_EQ(rewards[0].name, stone.name + " x 5");
  EXPECT_EQ(rewards[0].namePure, stone.name);
  EXPECT_EQ(rewards[0].quality, stone.class_);
  EXPECT_EQ(rewards[0].url, "images/items/1001.png");
  EXPECT_EQ(rewards[1].name, texts_.tip("GOLD") + "x 200");
  EXPECT_EQ(rewards[1].quality, 4);
  EXPECT_EQ(rewards[1].url, "images/items/-1.png");  // framed, at an item's size
  EXPECT_EQ(rewards[1].urlSmall, "images/ui/icon_gold.png");
  EXPECT_EQ(rewards[2].name, heroes()->hero(3)->getName() + "x 1");
  EXPECT_EQ(rewards[2].quality, heroes()->hero(3)->getBasicStar());
  EXPECT_EQ(rewards[2].url, "images/heros/" + heroes()->hero(3)->getSkin() + ".png");
  // A small icon without an amount: no name, no picture, its icon and frame.
  EXPECT_EQ(rewards[3].name, "");
  EXPECT_EQ(rewards[3].url, "");
  EXPECT_EQ(rewards[3].urlSmall, "images/popup/icon_screw.png");
  EXPECT_EQ(rewards[3].quality, 4);
  EXPECT_EQ(rewards[3].amount, 0);
  EXPECT_EQ(rewards[4].quality, 3);  // experience
  // What the tables do not know keeps its defaults.
  EXPECT_EQ(rewards[5].name, "");
  EXPECT_EQ(rewards[5].quality, 1);
}

TEST_F(RewardStringTest, EquipmentAfterTheSemicolonIsOneEachWithItsStage) {
  const auto rewards = config_.itemStrToList(";5|35 20*2:6|33 4:7:999|1*1");
  ASSERT_EQ(rewards.size(), 3u);  // "7" without a bar makes no entry
  EXPECT_EQ(rewards[0].type, 4);
  EXPECT_EQ(rewards[0].itemId, 5);
  EXPECT_EQ(rewards[0].amount, 1);
  EXPECT_EQ(rewards[0].stage, 2);
  EXPECT_EQ(rewards[0].name, tables().equipment().equip(5)->name + "x 1");
  EXPECT_EQ(rewards[1].stage, 0);
  EXPECT_EQ(rewards[2].name, "");  // no row: empty name and picture, plain frame
  EXPECT_EQ(rewards[2].quality, 1);
  EXPECT_TRUE(config_.itemStrToList("").empty());
  EXPECT_TRUE(config_.itemStrToList(";").empty());
}

TEST_F(RewardStringTest, AnAttributePanelShowsGreyNamesWhiteValuesAndPercentages) {
  Director::create({.offscreen = true});
  std::vector<AttributeLine> lines{
      {.idx = 16, .val = "12"},
      {.idx = 2, .val = "300", .color = Color{0, 255, 0, 255}},
      {.idx = 99, .val = "1"},
      {.color = Color{255, 170, 0, 255}, .str = "套装效果", .size = 20}};
  const auto panel = config_.newAttributeRichText(lines);
  EXPECT_FLOAT_EQ(panel->fixedWidth(), 180);
  // Three lines, each ended by a break; the unknown attribute is left out.
  EXPECT_EQ(panel->lineCount(), 4u);
  Director::destroy();
}

// Each currency has both its pictures: the framed one for reward grids, the small icon for
// amounts; a missing one would show as a grey box.
TEST_F(RewardStringTest, EveryCurrencyHasAFramedPictureAndASmallIcon) {
  for (int currency = 1; currency <= 5; ++currency) {
    const auto rewards = config_.itemStrToList("3 " + std::to_string(currency) + " 1");
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0].url, "images/items/-" + std::to_string(currency) + ".png");
    EXPECT_NE(rewards[0].url, rewards[0].urlSmall);
    for (const std::string& picture : {rewards[0].url, rewards[0].urlSmall}) {
      EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(HM_BAKED_DIR) / picture))
          << picture;
    }
  }
}

}  // namespace

}  // namespace hm
