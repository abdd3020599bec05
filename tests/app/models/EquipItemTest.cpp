// Owned equipment and items: attributes scaled by the refine stage, the name a strong
// enchantment gives, power, the changes a stage rise shows, and item stacks.
#include <gtest/gtest.h>

#include <cmath>

#include "ModelsFixture.h"
#include "app/models/Equip.h"
#include "app/models/Item.h"
#include "tables/content/ContentTables.h"

namespace hm {
namespace {

class EquipItemTest : public test::ModelsFixture {
 protected:
  // Piece 1 of definition `equipId` ("学徒短剑", id 1: hp 428, attack 133, class 2).
  std::shared_ptr<Equip> piece(int equipId, int stage = 0, std::string enchant = "") {
    return Equip::create(
        {{"id", "1"}, {"equip_id", equipId}, {"equip_stage", stage}, {"equip_enchant", enchant}},
        data_);
  }
};

using Attributes = std::vector<AttributeValue>;

TEST_F(EquipItemTest, EachRefineStageAddsATenthOfTheBaseRoundedUp) {
  ASSERT_EQ(tables().equipment().equip(1)->attribute, "1 428,2 133");
  EXPECT_EQ(piece(1)->getAttribute(), (Attributes{{1, 428}, {2, 133}}));
  // 428 × 1.2 = 513.6 and 133 × 1.2 = 159.6.
  EXPECT_EQ(piece(1, 2)->getAttribute(), (Attributes{{1, 514}, {2, 160}}));
  // 110% of 428 is 470.8: exact multiplication keeps it from rounding past 471.
  EXPECT_EQ(piece(1, 1)->getAttribute(), (Attributes{{1, 471}, {2, 147}}));
}

TEST_F(EquipItemTest, PowerIsAQuarterOfHpAndAThirdOfTheRestPlusEnchantmentsUnrounded) {
  const auto refined = piece(1, 2, "35 20,33 7");
  EXPECT_DOUBLE_EQ(refined->getPower(), 514.0 / 24 + 160.0 / 3 + 27);
  EXPECT_DOUBLE_EQ(piece(1)->getPowerInit(), std::ceil(428.0 / 24 + 133.0 / 3));
  EXPECT_DOUBLE_EQ(piece(1, 2, "35 20")->getPowerInit(), std::ceil(428.0 / 24 + 133.0 / 3) + 20);
}

TEST_F(EquipItemTest, TheStrongestEnchantmentNamesAPrefixBelowClassFive) {
  const std::string plain = tables().equipment().equip(7)->name;
  ASSERT_EQ(tables().equipment().equip(7)->class_, 3);
  struct Case {
    const char* enchant;
    std::string name;
  } cases[] = {
      {"34 20,33 20", "月神" + plain},  // a tie: the first wins
      {"33 5,36 9", "勇者" + plain},
      {"2 40", plain},  // attack names no prefix
      {"", plain},
  };
  for (const Case& c : cases) EXPECT_EQ(piece(7, 0, c.enchant)->getName(), c.name) << c.enchant;
  ASSERT_GE(tables().equipment().equip(421)->class_, 5);
  EXPECT_EQ(piece(421, 0, "33 50")->getName(), tables().equipment().equip(421)->name);
}

TEST_F(EquipItemTest, AStageRiseShowsWhatChangedOnce) {
  const auto refined = piece(1, 0, "35 20");
  EXPECT_TRUE(refined->attributeDiffer().empty());  // the built values are the baseline
  refined->setStage(2);
  EXPECT_EQ(refined->attributeDiffer(), (Attributes{{1, 86}, {2, 27}}));
  EXPECT_TRUE(refined->attributeDiffer().empty());
  EXPECT_EQ(refined->getEnchant(), (Attributes{{35, 20}}));
}

TEST_F(EquipItemTest, APieceNeedsItsDefinitionAndFollowsANewTableSet) {
  EXPECT_EQ(piece(999999), nullptr);
  const auto dagger = piece(1);
  EXPECT_EQ(dagger->getId(), 1);
  EXPECT_EQ(dagger->getSlot(), 1);
  EXPECT_FALSE(dagger->rebind(std::make_shared<GameData>()));
  EXPECT_EQ(dagger->getName(), tables().equipment().equip(1)->name);  // the old rows stay
  EXPECT_TRUE(dagger->rebind(data_));
}

TEST_F(EquipItemTest, AStackKeepsAnyAmountAndReadsItsRow) {
  Item crystals(1, 5);
  crystals.setAmount(0);
  role_.addItem(crystals);
  EXPECT_EQ(role_.getItems().size(), 1u);
  EXPECT_EQ(role_.itemAmount(1), 0);
  EXPECT_EQ(crystals.getCatalog(*data_), 1);
  EXPECT_EQ(Item(424242, 1).getBasicData(*data_), nullptr);
  EXPECT_EQ(Item(424242, 1).getCatalog(*data_), 0);
}

}  // namespace
}  // namespace hm
