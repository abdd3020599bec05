/*
 * Pins down the equipment tables as loaded from the content folders: pieces, suits, melting
 * offers, star recipes, refine steps and enchant pools. Each test loads the tables for itself and
 * stops if that fails. Exact values are checked for chosen rows, and rules that tie one table to
 * another are checked over whole lists, so added rows have to keep those rules too.
 */
#include <gtest/gtest.h>

#include <set>

#include "base/Strings.h"
#include "tables/content/ContentTestFolders.h"
#include "tables/content/EquipTables.h"

namespace hm {
namespace {

using test::contentFolders;

TEST(EquipTables, TheFirstRowsCarryTheirGivenValues) {
  const auto tables = EquipTables::load(contentFolders());
  ASSERT_TRUE(tables.ok()) << tables.error();
  const struct {
    int id, type, class_, level;
    const char* attribute;
    int melting, sell, enchants;
  } rows[] = {{1, 1, 2, 5, "1 428,2 133", 20, 55, 1}, {2, 2, 2, 5, "3 133,4 53", 20, 55, 1},
              {3, 3, 2, 5, "1 1071,3 53", 20, 55, 1}, {4, 4, 2, 5, "2 53,4 133", 20, 55, 1},
              {5, 5, 2, 5, "1 642,3 79", 20, 55, 1},  {6, 6, 2, 5, "2 79,4 79", 20, 55, 1},
              {7, 1, 3, 5, "1 489,2 152", 25, 70, 2}, {8, 2, 3, 5, "3 152,4 60", 25, 70, 2}};
  for (const auto& r : rows) {
    const EquipRow* e = tables->equip(r.id);
    // Stops the test at a missing row, since the lines below read through the pointer.
    ASSERT_NE(e, nullptr) << r.id;
    EXPECT_EQ(e->type, r.type) << r.id;
    EXPECT_EQ(e->class_, r.class_) << r.id;
    EXPECT_EQ(e->level, r.level) << r.id;
    EXPECT_EQ(e->attribute, r.attribute) << r.id;
    EXPECT_EQ(e->melting, r.melting) << r.id;
    EXPECT_EQ(e->sell_price, r.sell) << r.id;
    EXPECT_EQ(e->enchant_number, r.enchants) << r.id;
    EXPECT_EQ(e->enchant_type, 501) << r.id;
    EXPECT_EQ(e->icon, r.id);
    // One sum stands for three checks: as long as none is negative, it is 0 only when star, suit
    // and equip_hero are all 0.
    EXPECT_EQ(e->star + e->suit + e->equip_hero, 0) << r.id;
  }
  EXPECT_EQ(tables->equip(999999), nullptr);
  for (int id : {361, 371}) {
    EXPECT_EQ(tables->equip(id)->class_, 5);
    EXPECT_EQ(tables->equip(id)->level, 10);
  }
  EXPECT_EQ(tables->equip(361)->type, 5);
  EXPECT_EQ(tables->equip(371)->type, 6);
}

TEST(EquipTables, SuitsRiseAndTheirMembersNameThem) {
  const auto tables = EquipTables::load(contentFolders());
  ASSERT_TRUE(tables.ok()) << tables.error();
  ASSERT_GE(tables->suits().size(), 17u);
  EXPECT_EQ(tables->suit(1)->condition, "381 391 401 411");
  EXPECT_EQ(tables->suit(10)->condition, "390 400 410 420");
  EXPECT_EQ(tables->suit(11)->condition, "421 431 441 451");
  EXPECT_EQ(tables->suit(1)->effect1, "42 450");
  EXPECT_EQ(tables->suit(10)->effect1, "42 5715");
  EXPECT_EQ(tables->suit(1)->effect3, "1 3600");
  EXPECT_EQ(tables->suit(10)->effect3, "1 45720");
  EXPECT_EQ(tables->suit(11)->effect1, "40 225");
  EXPECT_EQ(tables->suit(12)->effect1, "40 360");
  EXPECT_EQ(tables->suit(13)->effect1, "40 562");
  // Suits 11 to 17 repeat the second and third effects of suits 1 to 7. The first effect is left
  // out because it differs: "42 450" for suit 1, "40 225" for suit 11.
  for (int s = 1; s <= 7; ++s) {
    EXPECT_EQ(tables->suit(s + 10)->effect2, tables->suit(s)->effect2);
    EXPECT_EQ(tables->suit(s + 10)->effect3, tables->suit(s)->effect3);
  }
  // The link is checked from both ends: the suit lists its pieces, and each piece must name that
  // suit. Collecting the types in a set shows repeats, so two pieces for one slot would leave
  // fewer than four.
  for (const auto& suit : tables->suits()) {
    std::set<int> slots;
    for (const auto& member : splitWords(suit.condition)) {
      const EquipRow* piece = tables->equip(static_cast<int>(toInteger(member)));
      ASSERT_NE(piece, nullptr) << suit.id << " " << member;
      EXPECT_EQ(piece->suit, suit.id);
      slots.insert(piece->type);
    }
    EXPECT_EQ(slots.size(), 4u) << "suit " << suit.id << " needs four different slots";
  }
  bool fiveStars = false;
  for (const auto& e : tables->equipment()) fiveStars |= e.star == 5;
  EXPECT_TRUE(fiveStars);
}

TEST(EquipTables, MeltingRecipesAndRefineSteps) {
  const auto tables = EquipTables::load(contentFolders());
  ASSERT_TRUE(tables.ok()) << tables.error();
  const auto& offers = tables->melting();
  ASSERT_GE(offers.size(), 29u);
  const struct {
    int first, last, firstEquip, price;
  } runs[] = {{1, 6, 7, 1750}, {7, 12, 13, 2375}, {13, 18, 25, 3000}, {19, 24, 31, 3625}};
  // Within a run the offers and the pieces rise together at one price: offer 9 lies in the second
  // run and gives piece 13 + 9 - 7 = 15 for 2375.
  for (const auto& run : runs)
    for (int id = run.first; id <= run.last; ++id) {
      EXPECT_EQ(tables->meltingOffer(id)->equip_id, run.firstEquip + id - run.first);
      EXPECT_EQ(tables->meltingOffer(id)->melting, run.price);
    }
  // Offers 25 to 29 follow no run, so their pieces are listed one by one; 381, 391 and 401 are
  // also members of suit 1.
  const int next[] = {361, 371, 381, 391, 401};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(tables->meltingOffer(25 + i)->equip_id, next[i]);
    EXPECT_EQ(tables->meltingOffer(25 + i)->melting, 4500);
  }
  // Covers offers past 29 as well, which may be added freely as long as their piece exists.
  for (const auto& offer : offers) EXPECT_NE(tables->equip(offer.equip_id), nullptr) << offer.id;

  ASSERT_EQ(tables->starRecipes().size(), 40u);
  // The number of pieces needed doubles in rounds of four: recipes 1 to 4 ask for 1, 2, 4 and 8,
  // and recipe 5 starts again at 1. Forty recipes make ten such rounds.
  for (const auto& r : tables->starRecipes()) {
    EXPECT_EQ(r.new_equip, 1201);
    EXPECT_EQ(r.req_equip, 1201);
    EXPECT_EQ(r.req_equip_number, 1 << ((r.id - 1) % 4));
  }
  EXPECT_NE(tables->equip(1201), nullptr);

  // Shows both ends of refining: 1 has no stages at all, and for 2 the step after the highest
  // stage is null, so a caller can take null as the end.
  EXPECT_EQ(tables->maxStage(1), 0);
  EXPECT_GT(tables->maxStage(2), 0);
  EXPECT_EQ(tables->refineStep(2, tables->maxStage(2) + 1), nullptr);
  // Every equipment level that can be auctioned has a region that auctions it.
  for (const auto& level : tables->levels())
    EXPECT_NE(tables->enchantPool(level.enchant_type), nullptr) << level.level;
  for (const auto& e : tables->equipment())
    EXPECT_NE(tables->enchantPool(e.enchant_type), nullptr) << e.id;
}

}  // namespace
}  // namespace hm
