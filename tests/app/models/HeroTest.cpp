// The owned hero against hand-worked values of hero 1 (熊武士: strength 140 + 11.8 a level,
// agility 100 + 8.2, intelligence 98 + 8, vitality 134 + 11.4; three stars; strength is its
// main attribute) under three conversions of the configuration: each point of strength adds
// 18 hit points, each point of agility 2 dodge rating, each point of vitality 1 defence.
#include <gtest/gtest.h>

#include "ModelsFixture.h"
#include "app/models/Equip.h"
#include "app/models/Hero.h"
#include "tables/HeroCatalog.h"

namespace hm {
namespace {

class HeroTest : public test::ModelsFixture {
 protected:
  HeroTest() {
    config_.init({{"attribute_change", Value::list({"33 1 18", "34 38 2", "36 3 1"})}});
    role_.init({{"guid", 1}, {"level", 30}, {"gold", 100000}});
  }

  // Hero 1 at a level, star and stage, its fates unlearnt so that only the configuration
  // converts, its main skill at level 1 and its other skills unlearnt.
  Value bear(int level = 1, int star = 3, int stage = 1) {
    return {{"hero_id", 1},     {"level", level},    {"star", star},
            {"stage", stage},   {"skill_points", 0}, {"mskill_level", 1},
            {"fate1_level", 0}, {"fate2_level", 0},  {"fate3_level", 0}};
  }
  void wear(Value& record, int slot, int piece, int equipId, int stage = 0,
            const char* enchant = "") {
    role_.addEquip(Equip::create({{"id", piece},
                                  {"equip_id", equipId},
                                  {"equip_stage", stage},
                                  {"equip_enchant", enchant},
                                  {"equip_hero", 1}},
                                 data_));
    record.set("equip" + std::to_string(slot), piece);
  }
};

TEST_F(HeroTest, ThreeStarsGrowByOnePointFourAndConversionsFeedTheBaseValues) {
  const Hero hero(role_, bear());
  const Hero::Attributes v = hero.getAttribute();
  // Growth factor 1 + (3 − 1) × 0.2 = 1.4.
  EXPECT_DOUBLE_EQ(v[33], 196);    // 140 × 1.4
  EXPECT_DOUBLE_EQ(v[34], 140);    // 100 × 1.4
  EXPECT_DOUBLE_EQ(v[35], 137.2);  // 98 × 1.4
  EXPECT_DOUBLE_EQ(v[36], 187.6);  // 134 × 1.4
  EXPECT_DOUBLE_EQ(v[1], 3528);    // 196 × 18
  EXPECT_DOUBLE_EQ(v[2], 588);     // the main attribute: 196 × 3
  EXPECT_DOUBLE_EQ(v[3], 188);     // 187.6 rounded up
  EXPECT_DOUBLE_EQ(v[4], 0);
  EXPECT_DOUBLE_EQ(v[38], 280);   // 140 × 2
  EXPECT_DOUBLE_EQ(v[16], 1.42);  // 280 × 100 / (280 + 1500 × 13), two decimals
  // 196 + 140 + 137.2 + 187.6 = 660.8, and 24 × 1 × 2 for the main skill at level 1.
  EXPECT_EQ(hero.getPower(), 709);
}

TEST_F(HeroTest, LevelsAndStagesGrowTheBaseValues) {
  // Level 10, stage 5: factor 1 + 0.4 + 0.2 = 1.6 on 140 + 11.8 × 9 = 246.2.
  const Hero hero(role_, bear(10, 3, 5));
  EXPECT_DOUBLE_EQ(hero.getAttribute()[33], 393.92);
}

TEST_F(HeroTest, ANewHeroStartsFromItsBaseStarsWithFatesAtOne) {
  const Hero hero(role_, {{"hero_id", 1}, {"level", 1}, {"isNew", true}});
  EXPECT_EQ(hero.getStar(), heroes()->hero(1)->getBasicStar());
  EXPECT_EQ(hero.getStage(), 1);
  EXPECT_EQ(hero.getSkillPoints(), 1);
  EXPECT_EQ(hero.record()["fate2_level"].integer(), 1);
  // No fate of this hero converts into the four basic attributes.
  const Hero::Attributes v = hero.getAttribute();
  EXPECT_DOUBLE_EQ(v[33], 196);
  EXPECT_DOUBLE_EQ(v[36], 187.6);
  EXPECT_EQ(hero.getFateList().size(), 3u);
}

TEST_F(HeroTest, AWornPieceAddsItsStageScaledValuesAndEnchantmentsBeforeTheBoosts) {
  Value record = bear();
  wear(record, 1, 7001, 1, 2, "35 20");  // hp 514, attack 160 at stage 2
  const Hero hero(role_, record);
  const Hero::Attributes v = hero.getAttribute();
  EXPECT_DOUBLE_EQ(v[1], 4042);  // 3528 + 514
  EXPECT_DOUBLE_EQ(v[2], 748);   // 588 + 160
  EXPECT_DOUBLE_EQ(v[35], 157.2);
  // 708.8 + 514 / 24 + 160 / 3 + 20 = 803.55.
  EXPECT_EQ(hero.getPower(), 804);
}

TEST_F(HeroTest, ThreePiecesOfASuitAddItsSecondAndFirstEffects) {
  Value record = bear();
  wear(record, 1, 7101, 421);
  wear(record, 2, 7102, 431);
  wear(record, 3, 7103, 441);
  const Hero hero(role_, record);
  const auto suits = hero.getEquipSuit();
  ASSERT_EQ(suits.size(), 1u);
  EXPECT_EQ(suits[0].times, 3);
  EXPECT_EQ(suits[0].effect, "2 450,40 225");
  const Hero::Attributes v = hero.getAttribute();
  EXPECT_DOUBLE_EQ(v[1], 8002);   // 3528 + 1277 + 3197
  EXPECT_DOUBLE_EQ(v[2], 1435);   // 588 + 397 + 450
  EXPECT_DOUBLE_EQ(v[3], 743);    // 187.6 + 397 + 158, rounded up
  EXPECT_DOUBLE_EQ(v[17], 1.14);  // block from rating 225
  // 708.8, the pieces 185.5417 + 185 + 185.875, the suit 450 / 3 + 225 / 3.
  EXPECT_EQ(hero.getPower(), 1491);
}

TEST_F(HeroTest, GuildSkillsAndTheCarAddPowerButSkinsDoNot) {
  role_.mutableRecord().set("guild_skill", "3 0  2");
  role_.mutableRecord().set("car", 4);
  const Hero hero(role_, bear());
  EXPECT_EQ(hero.getPower(), 709 + 10 + 32);
}

TEST_F(HeroTest, TheDifferencesOfAStarRiseHaveTwoDecimals) {
  Hero hero(role_, bear());
  EXPECT_TRUE(hero.attributeDiffer().empty());
  hero.mutableRecord().set("star", 4);  // factor 1.6
  const std::vector<Hero::Change> expected{{1, "504.00"}, {2, "84.00"},  {3, "27.00"},
                                           {16, "0.19"},  {33, "28.00"}, {34, "20.00"},
                                           {35, "19.60"}, {36, "26.80"}, {38, "40.00"}};
  EXPECT_EQ(hero.attributeDiffer(), expected);
  EXPECT_TRUE(hero.attributeDiffer().empty());
}

TEST_F(HeroTest, UpgradeChecksFollowTheStageCostSkillPointsAndFateLevels) {
  Value record = bear(5, 3, 1);
  Hero hero(role_, record);
  const StageCost* cost = heroes()->stageCost(heroes()->hero(1)->getUpType(), 1);
  ASSERT_NE(cost, nullptr);
  EXPECT_FALSE(hero.isUpgrade());  // no stones yet
  for (const ItemAmount& item : cost->items) {
    if (item.itemId > 0) role_.addItem(Item(item.itemId, static_cast<int64_t>(item.amount)));
  }
  EXPECT_TRUE(hero.isUpgrade());
  role_.setGold(cost->reqGold - 1);
  EXPECT_FALSE(hero.isUpgrade());
  hero.mutableRecord().set("stage", 18);
  EXPECT_FALSE(hero.isUpgrade());  // the last stage

  EXPECT_TRUE(hero.isUpFate());  // fates at 0 below level 5
  for (int fate = 1; fate <= 3; ++fate) {
    hero.mutableRecord().set("fate" + std::to_string(fate) + "_level", 5);
  }
  EXPECT_FALSE(hero.isUpFate());

  hero.mutableRecord().set("skill_points", 99);
  EXPECT_TRUE(hero.isUpSkill());
  hero.mutableRecord().set("mskill_level", 5);
  for (int skill = 1; skill <= 4; ++skill) {
    hero.mutableRecord().set("skill" + std::to_string(skill) + "_level", 5);
  }
  EXPECT_FALSE(hero.isUpSkill());  // every skill at its last level, points left over
}

TEST_F(HeroTest, SkinsNameTheFigureAndOnlyOwnedOnesCanBeWorn) {
  Hero arcane(role_, {{"hero_id", 3}, {"level", 1}, {"skin_list", Value::list({1})}});
  const std::string skin = heroes()->hero(3)->getSkin();
  EXPECT_EQ(arcane.getSkin(), skin);
  arcane.setSkin(2);
  EXPECT_EQ(arcane.getWornSkin(), 0);
  arcane.setSkin(1);
  EXPECT_EQ(arcane.getSkin(), skin + "_1");
  ASSERT_NE(arcane.getSkinBySort(1), nullptr);
  // An owned skin adds its effect, worn or not.
  Hero plain(role_, {{"hero_id", 3}, {"level", 1}});
  EXPECT_DOUBLE_EQ(arcane.getAttribute()[2] - plain.getAttribute()[2], 100);
  EXPECT_EQ(arcane.getPower(), plain.getPower());
}

// A sort the skin table doesn't know has no figure: it is neither owned nor worn, whether
// the hero's record names it or a reply's `inc_skin` brings it.
TEST_F(HeroTest, ASkinSortWithoutATableRowIsNeitherOwnedNorWorn) {
  const std::string figure = heroes()->hero(3)->getSkin();
  const Hero unknown(
      role_, {{"hero_id", 3}, {"level", 1}, {"skin_list", Value::list({1, 7})}, {"skin", 7}});
  EXPECT_EQ(unknown.getSkinSorts(), std::vector<int>{1});
  EXPECT_EQ(unknown.getWornSkin(), 0);
  EXPECT_EQ(unknown.getSkin(), figure);
  const Hero known(role_,
                   {{"hero_id", 3}, {"level", 1}, {"skin_list", Value::list({1})}, {"skin", 1}});
  EXPECT_EQ(known.getSkin(), figure + "_1");

  auto gained = std::make_shared<Hero>(role_, Value{{"hero_id", 3}, {"level", 1}});
  role_.addHero(gained);
  Value unknownSkin{{"inc_skin", "3 7"}};
  role_.handleResult(unknownSkin);
  EXPECT_FALSE(gained->ownsSkin(7));
  gained->setSkin(7);
  EXPECT_EQ(gained->getWornSkin(), 0);
  Value knownSkin{{"inc_skin", "3 1"}};
  role_.handleResult(knownSkin);
  EXPECT_TRUE(gained->ownsSkin(1));
}

TEST_F(HeroTest, ARelationNamesItsHeroesInTheColourOfOwnership) {
  auto bearHero = std::make_shared<Hero>(role_, bear());
  role_.addHero(bearHero);
  const auto relations = bearHero->getRelations();
  ASSERT_FALSE(relations.empty());
  const Hero::Relation& friends = relations[0];  // 山林之友: heroes 1, 4 and 13
  EXPECT_EQ(friends.name, heroes()->relation(1)->name);
  EXPECT_FALSE(friends.met);
  ASSERT_EQ(friends.desc.size(), 5u);
  EXPECT_EQ(friends.desc[0].text, heroes()->relation(1)->desc + " ");
  EXPECT_EQ(friends.desc[1].text, heroes()->hero(1)->getName() + "、");
  EXPECT_EQ(friends.desc[1].colour, (SegmentColour{255, 170, 0}));
  EXPECT_EQ(friends.desc[3].text, heroes()->hero(13)->getName() + "，");
  EXPECT_EQ(friends.desc[3].colour, (SegmentColour{168, 181, 183}));
  EXPECT_EQ(friends.desc[4].text, "生命加成  10%");
  EXPECT_EQ(friends.idx, 5);
  EXPECT_DOUBLE_EQ(friends.val, 10);
  for (int id : {4, 13}) role_.addHero(std::make_shared<Hero>(role_, Value{{"hero_id", id}}));
  EXPECT_TRUE(bearHero->getRelations()[0].met);
}

TEST_F(HeroTest, AHeroWithoutARowIsNamedByItsId) {
  const Hero stranger(role_, {{"hero_id", 777}, {"level", 3}});
  EXPECT_EQ(stranger.getName(), "777");
  EXPECT_EQ(stranger.getPower(), 0);
  EXPECT_TRUE(stranger.getRelations().empty());
}

TEST_F(HeroTest, ALineUpsPowerSumsItsOwnedHeroes) {
  role_.addHero(std::make_shared<Hero>(role_, bear()));
  role_.setTroop(1, "1 0 0 0 0 777");
  EXPECT_EQ(role_.getPower(1), 709);
  EXPECT_EQ(role_.getPower(3), 0);
}

}  // namespace
}  // namespace hm
