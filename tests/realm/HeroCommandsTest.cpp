// Developing heroes on the realm: skills, fates, stages, stars, summoning, feeding and skins,
// with their costs taken from the tables and refusals that change nothing.
#include <cmath>

#include "battle/StandardUnit.h"
#include "realm/FamilyFixture.h"
#include "realm/ResourceDelta.h"
#include "realm/commands/CombatData.h"
#include "tables/HeroCatalog.h"
#include "tables/content/ContentTables.h"

namespace hm::realm::test {

namespace {

// Sends hero commands to a test realm as a stock veteran role, or as a freshly created one, and
// compares the reply, the stored heroes row and the role's balances. Expected costs are mostly
// read from the content tables while the test runs, so a change of prices does not break them. The
// set-up helpers write straight to the database, past the commands and their checks, to put a hero
// into the exact state a refusal or a limit needs. Balances are read before a command and
// subtracted afterwards, so the order of those reads matters.
class HeroCommandsTest : public FamilyTest {
 protected:
  void SetUp() override { player_ = veteran(); }

  const HeroCatalog& heroes() { return realm().content().heroes(); }
  // The field name is pasted into the SQL because a column cannot be bound as a parameter; pass
  // only literal column names from the tests. The one placeholder left is the role's guid.
  int64_t heroField(int64_t heroId, const std::string& field) {
    return count(player_, "SELECT " + field + " FROM heroes WHERE guid = ? AND hero_id = " +
                              std::to_string(heroId));
  }
  void setHeroField(int64_t heroId, const std::string& field, int64_t value) {
    setHeroFieldOf(player_, heroId, field, value);
  }
  // Takes the role explicitly so that tests working on a fresh role can use it too. The update
  // matches no row when the role lacks the hero, and then nothing here reports it.
  void setHeroFieldOf(const Player& player, int64_t heroId, const std::string& field,
                      int64_t value) {
    realm().transact([&](CommandContext& context) {
      context.store.prepare("UPDATE heroes SET " + field + " = ? WHERE guid = ? AND hero_id = ?")
          .with(value, player.guid, heroId)
          .run();
    });
  }
  void give(int64_t itemId, int64_t amount) { giveItem(player_, itemId, amount); }
  // The price of a level is stored on the level being reached: skillCost(1, 1, 2) is what going
  // from 1 to 2 costs.
  int skillCost(int heroId, int slot, int level) {
    return heroes().hero(heroId)->slot(slot)->getLevelBasicData(level)->getSkillPoint();
  }

  Player player_;
};

TEST_F(HeroCommandsTest, SkillsRiseOnPointsAndAResetReturnsThemForDiamonds) {
  setHeroField(1, "skill_points", 50);
  const Value raised = ok(player_, "hero.add_skill", {{"hero_id", 1}, {"idx", 1}});
  EXPECT_EQ(raised["level"].integer(), 2);
  EXPECT_EQ(raised["skill_points"].integer(), 50 - skillCost(1, 1, 2));
  const Value main = ok(player_, "hero.add_skill", {{"hero_id", 1}, {"idx", 0}});
  EXPECT_EQ(main["idx"].integer(), 0);
  EXPECT_EQ(heroField(1, "mskill_level"), 2);

  const int64_t stone = roleNumber(player_, "stone");
  const Value reset = ok(player_, "hero.reset_skill", {{"hero_id", 1}});
  // Everything spent comes back, the level 1 of skill 1 the save started with included.
  EXPECT_EQ(reset["skill_points"].integer(), 50 + skillCost(1, 1, 1));
  // The two skills have different floors: the main skill falls back to 1, skill 1 to 0. That is
  // why the refund ends above 50: both level 2 prices cancel out against what was spent, and the
  // price of skill 1's level 1 is added.
  EXPECT_EQ(heroField(1, "mskill_level"), 1);
  EXPECT_EQ(heroField(1, "skill1_level"), 0);
  EXPECT_EQ(stone - roleNumber(player_, "stone"), 50);
  EXPECT_EQ(reset["dec_stone"].integer(), 50);
  // The first reset left the skills at their floors, so a second one has nothing to give back and
  // is refused.
  refused(player_, "hero.reset_skill", {{"hero_id", 1}}, Refusal::NothingToReset);
}

TEST_F(HeroCommandsTest, SkillRefusalsChangeNothing) {
  setHeroField(1, "skill_points", 0);
  refused(player_, "hero.add_skill", {{"hero_id", 1}, {"idx", 2}}, Refusal::NotEnoughSkillPoints);
  // A slot outside the hero's skills is answered as a limit, not as an unknown skill, even with no
  // points in hand.
  refused(player_, "hero.add_skill", {{"hero_id", 1}, {"idx", 7}}, Refusal::HeroAtLimit);
  refused(player_, "hero.add_skill", {{"hero_id", 4}, {"idx", 1}}, Refusal::UnknownHero);
  // With plenty of points, the level cap is the only reason left for the next refusal; the balance
  // read afterwards shows that it took none.
  setHeroField(1, "skill_points", 999);
  setHeroField(1, "skill2_level", 5);
  refused(player_, "hero.add_skill", {{"hero_id", 1}, {"idx", 2}}, Refusal::HeroAtLimit);
  EXPECT_EQ(heroField(1, "skill_points"), 999);
}

TEST_F(HeroCommandsTest, TenFatesRiseAsFarAsTheHeroLevelAndPayEachLevelsGold) {
  const int fate = heroes().hero(1)->getFate(1);
  // Zero means that the hero has no fate in this slot, and the cost rows below could not be looked
  // up.
  ASSERT_NE(fate, 0);
  setHeroField(1, "fate1_level", 1);
  setHeroField(1, "level", 6);
  const int64_t gold = roleNumber(player_, "gold");
  const Value up = ok(player_, "hero.fate_up", {{"hero_id", 1}, {"idx", 1}, {"times", 10}});
  int64_t paid = 0;
  // Each row holds the gold for reaching its level, so the sum starts at 2. Ten raises were asked
  // for, but from level 1 with the hero at 6 only five happen, and only rows 2 to 6 are paid.
  for (int level = 2; level <= 6; ++level) paid += heroes().fateLevel(fate, level)->reqGold;
  EXPECT_EQ(up["level"].integer(), 6) << "a fate stops at the hero's level";
  EXPECT_EQ(gold - roleNumber(player_, "gold"), paid);
  EXPECT_EQ(heroField(1, "fate1_level"), 6);
  refused(player_, "hero.fate_up", {{"hero_id", 1}, {"idx", 1}, {"times", 1}},
          Refusal::HeroAtLimit);

  // Lifts the limit well above fate level 6, so that the empty purse is what stops the next raise.
  setHeroField(1, "level", 30);
  realm().transact([&](CommandContext& context) {
    context.store.prepare("UPDATE roles SET gold = 0 WHERE guid = ?").with(player_.guid).run();
  });
  refused(player_, "hero.fate_up", {{"hero_id", 1}, {"idx", 1}, {"times", 1}},
          Refusal::NotEnoughGold);
  EXPECT_EQ(heroField(1, "fate1_level"), 6);
}

// Fates start at level 1 however a hero joins, so the first raise shows level 2 and costs
// that level's gold.
TEST_F(HeroCommandsTest, EveryHeroStartsWithItsFatesAtLevelOne) {
  const Player fresh = newRole("fates", "初阳");
  // Without an ordering this may be whichever hero the new role was given; the test holds for each
  // of them.
  const int64_t created = count(fresh, "SELECT hero_id FROM heroes WHERE guid = ? LIMIT 1");
  ASSERT_GT(created, 0);
  // Adds hero 4 through the resource code rather than at role creation, so both ways of joining
  // are compared in the loop below.
  asRole(fresh, [](CommandContext& context) { ResourceDelta(context).addHero(4); });
  for (const int64_t heroId : {created, int64_t{4}}) {
    for (const char* field : {"fate1_level", "fate2_level", "fate3_level"}) {
      EXPECT_EQ(
          count(fresh, std::string("SELECT ") + field +
                           " FROM heroes WHERE guid = ? AND hero_id = " + std::to_string(heroId)),
          1)
          << "hero " << heroId << " " << field;
    }
  }
  // A fate cannot pass the hero's level, so a hero needs more than level 1 before its first raise
  // can succeed.
  realm().transact([&](CommandContext& context) {
    context.store.prepare("UPDATE heroes SET level = 10 WHERE guid = ?").with(fresh.guid).run();
    context.store.prepare("UPDATE roles SET gold = 100000 WHERE guid = ?").with(fresh.guid).run();
  });
  const int fate = heroes().hero(static_cast<int>(created))->getFate(1);
  const int64_t gold = roleNumber(fresh, "gold");
  const Value up = ok(fresh, "hero.fate_up", {{"hero_id", created}, {"idx", 1}, {"times", 1}});
  EXPECT_EQ(up["level"].integer(), 2);
  EXPECT_EQ(gold - roleNumber(fresh, "gold"), heroes().fateLevel(fate, 2)->reqGold);
}

// A hero joins at its own base star, as the client shows it: a drawn hero reads back at that
// star after the next sign-in, and a star-up starts from it and costs that star's crystals.
TEST_F(HeroCommandsTest, AGrantedHeroKeepsItsBaseStarAcrossASignIn) {
  Player fresh = newRole("stars", "星落");
  // A missing hero gives -1, which no expected star equals, so absence fails the comparison
  // instead of passing unseen.
  auto starOf = [](const Value& list, int64_t heroId) {
    for (const Value& hero : list.items()) {
      if (hero["hero_id"].integer() == heroId) return hero["star"].integer();
    }
    return int64_t{-1};
  };
  // The inn's lesson draws hero 4, whose definition gives it three stars.
  const HeroRow* drawn = heroes().hero(4);
  ASSERT_NE(drawn, nullptr);
  // Pins the table value that the literal 3s and the price index 2 below depend on.
  ASSERT_EQ(drawn->getBasicStar(), 3);
  ok(fresh, "inn.twisted_free", {{"catalog", 1}});
  const Value listed = ok(fresh, "hero.getList");
  EXPECT_EQ(starOf(listed, 4), 3);
  for (const Value& hero : listed.items()) {
    const HeroRow* row = heroes().hero(static_cast<int>(hero["hero_id"].integer()));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(hero["star"].integer(), row->getBasicStar()) << "hero " << hero["hero_id"].text();
    EXPECT_EQ(hero["stage"].integer(), 1);
  }
  enterRealm(fresh, 1);
  EXPECT_EQ(starOf(ok(fresh, "hero.getList"), 4), 3) << "the star survives a sign-in";

  // The list is indexed by current star minus one, so going from 3 to 4 reads element 2.
  const int64_t need =
      realm().content().config("zh_CN")["hero_star_chip"][2].integer();  // the crystals of 3 -> 4
  // One crystal short, then exactly enough. If the refused call had consumed some, the second call
  // would fail too, and the final amount of 0 shows that the exact price was taken.
  giveItem(fresh, drawn->getChipId(), need - 1);
  refused(fresh, "hero.up_star", {{"hero_id", 4}}, Refusal::NotEnoughItems);
  giveItem(fresh, drawn->getChipId(), 1);
  EXPECT_EQ(ok(fresh, "hero.up_star", {{"hero_id", 4}})["star"].integer(), 4);
  EXPECT_EQ(itemAmount(fresh, drawn->getChipId()), 0);
  EXPECT_EQ(starOf(ok(fresh, "hero.getList"), 4), 4);
}

// A star is worth in a fight what the hero screen and the role's power count it: a fifth of
// the hero's grown figures, so that a star-up adds what its preview showed.
TEST_F(HeroCommandsTest, AStarAddsAFifthOfTheHerosFiguresInAFight) {
  const Player fresh = newRole("fights", "星火");
  ok(fresh, "inn.twisted_free", {{"catalog", 1}});  // hero 4, three stars, no pieces worn
  const HeroRow* row = heroes().hero(4);
  ASSERT_NE(row, nullptr);
  // The baseline without a star bonus: at star 1 the factor below is 100 / 100, so the unit must
  // equal this record.
  const BattleUnitRecord plain = StandardUnit::record(*row, 1, 1);
  for (const int star : {1, 3, 4}) {
    setHeroFieldOf(fresh, 4, "star", star);
    BattleLineRecord line;
    // Builds the line from the stored hero, so the star just written reaches the unit through the
    // same lookup that CombatData does for a fight.
    asRole(fresh,
           [&](CommandContext& context) { line = CombatData(context).lineFrom(fresh.guid, "4"); });
    ASSERT_EQ(line.list.size(), 1u);
    const BattleUnitRecord& unit = line.list[0];
    EXPECT_EQ(unit.star, star);
    for (const size_t attribute : {size_t{1}, size_t{2}, size_t{3}}) {
      // Stars 1, 3 and 4 give 100, 140 and 160 percent, rounded once at the end. A figure of 333
      // at star 3 becomes 466.2 and is expected as 466.
      EXPECT_EQ(unit.attributes[attribute],
                std::round(plain.attributes[attribute] * (100 + 20 * (star - 1)) / 100))
          << "star " << star << ", attribute " << attribute;
    }
  }
}

// A database saved while heroes were stored at star 1 lifts each one to its base star when
// the realm next opens; a hero raised above it keeps its stars.
TEST_F(HeroCommandsTest, SavedHeroesBelowTheirBaseStarAreLiftedToIt) {
  Player fresh = newRole("saved", "旧档");
  ok(fresh, "inn.twisted_free", {{"catalog", 1}});
  realm().transact([&](CommandContext& context) {
    context.store.prepare("UPDATE heroes SET star = 1 WHERE guid = ?").with(fresh.guid).run();
    // Must follow the blanket update, which would otherwise put hero 4 back to 1. Six is above its
    // base of three, so lifting must leave it alone.
    context.store.prepare("UPDATE heroes SET star = 6 WHERE guid = ? AND hero_id = 4")
        .with(fresh.guid)
        .run();
    // Forgetting that this migration ran makes the realm apply it again on opening. The rows have
    // to be in their old state before the restart.
    context.store.execute("DELETE FROM schema_migrations WHERE name = 'heroes_3'");
  });
  restart();
  enterRealm(fresh, 1);
  const Value listed = ok(fresh, "hero.getList");
  // Keeps the loop below from passing on an empty or short list.
  ASSERT_GE(listed.size(), 4u);
  for (const Value& hero : listed.items()) {
    const int64_t heroId = hero["hero_id"].integer();
    const int base = heroes().hero(static_cast<int>(heroId))->getBasicStar();
    EXPECT_EQ(hero["star"].integer(), heroId == 4 ? 6 : base) << "hero " << heroId;
  }
}

TEST_F(HeroCommandsTest, AStageUpSpendsTheRowsItemsAndGold) {
  const HeroRow* row = heroes().hero(2);
  const int stage = static_cast<int>(heroField(2, "stage"));
  // The cost row is keyed by the stage the hero stands at, not the one it is moving to.
  const StageCost* cost = heroes().stageCost(row->getUpType(), stage);
  ASSERT_NE(cost, nullptr);
  refused(player_, "hero.stage_up", {{"hero_id", 2}}, Refusal::NotEnoughItems);
  EXPECT_EQ(heroField(2, "stage"), stage);

  // Hands over exactly the row's amounts, after the refusal above has shown that the veteran
  // lacked them.
  for (const ItemAmount& item : cost->items) give(item.itemId, static_cast<int64_t>(item.amount));
  const int64_t gold = roleNumber(player_, "gold");
  const Value up = ok(player_, "hero.stage_up", {{"hero_id", 2}});
  EXPECT_EQ(up["stage"].integer(), stage + 1);
  EXPECT_EQ(gold - roleNumber(player_, "gold"), cost->reqGold);
  EXPECT_FALSE(up["dec_item"].text().empty());
  EXPECT_EQ(heroField(2, "stage"), stage + 1);
}

TEST_F(HeroCommandsTest, StarsAndSummonsSpendSoulCrystals) {
  const int chip = heroes().hero(1)->getChipId();
  const int64_t star = heroField(1, "star");
  const int64_t need =
      realm().content().config("zh_CN")["hero_star_chip"][static_cast<size_t>(star - 1)].integer();
  give(chip, need - 1);
  refused(player_, "hero.up_star", {{"hero_id", 1}}, Refusal::NotEnoughItems);
  give(chip, 1);
  EXPECT_EQ(ok(player_, "hero.up_star", {{"hero_id", 1}})["star"].integer(), star + 1);
  EXPECT_EQ(itemAmount(player_, chip), 0);

  // Hero 4 is not owned by the veteran.
  const HeroRow* row = heroes().hero(4);
  ASSERT_NE(row, nullptr);
  // Summoning has its own price list, indexed by the hero's base star minus one, separate from the
  // star-up list used above.
  const int64_t price =
      realm().content().config("zh_CN")["hero_chip"][row->getBasicStar() - 1].integer();
  refused(player_, "hero.chip_get_hero", {{"hero_id", 4}}, Refusal::NotEnoughItems);
  give(row->getChipId(), price);
  const Value summoned = ok(player_, "hero.chip_get_hero", {{"hero_id", 4}});
  EXPECT_EQ(summoned["inc_hero_id"].integer(), 4);
  EXPECT_NE(summoned["inc_hero"].text().find(" 4 1"), std::string::npos);
  EXPECT_EQ(heroField(4, "star"), row->getBasicStar());
  // The crystals went on the first summon, yet the answer is HeroOwned and not NotEnoughItems:
  // ownership is decided before the price.
  refused(player_, "hero.chip_get_hero", {{"hero_id", 4}}, Refusal::HeroOwned);
}

TEST_F(HeroCommandsTest, FeedingRaisesLevelsUpToTheTeamLevel) {
  const ProfileTables& profile = realm().content().tables().profile();
  setHeroField(5, "level", 3);
  setHeroField(5, "exp", 0);
  const int64_t points = heroField(5, "skill_points");
  // The experience on a level's row is what leads from that level to the next, so going from 3 to
  // 5 takes rows 3 and 4. Starting at exp 0 makes the sum exact.
  const int64_t toFive = profile.exp(3)->hero + profile.exp(4)->hero;
  give(5021, 200);
  // 200 experience per potion; enough for two levels and a little more.
  const int64_t potions = toFive / 200 + 1;
  // The amounts are positional: the first count draws on item 5021, the fourth on 5024.
  const Value fed = ok(player_, "hero.add_exp_by_item",
                       {{"hero_id", 5}, {"item_amount", std::to_string(potions) + ",0,0,0"}});
  const Value& entry = fed["hero_exp_ret"]["list"][0];
  EXPECT_EQ(entry["level"].integer(), 5);
  EXPECT_EQ(entry["exp"].integer(), potions * 200 - toFive);
  // Each level gained brings one skill point, two for 3 to 5.
  EXPECT_EQ(entry["skill_points"].integer(), points + 2);
  EXPECT_EQ(itemAmount(player_, 5021), 200 - potions);
  EXPECT_EQ(heroField(5, "level"), 5);

  // The team is level 25: a flood of potions stops there.
  give(5024, 100);
  const Value capped =
      ok(player_, "hero.add_exp_by_item", {{"hero_id", 5}, {"item_amount", "0,0,0,100"}});
  EXPECT_EQ(capped["hero_exp_ret"]["list"][0]["level"].integer(), 25);
  // At the cap the surplus is not stored as a full bar: it stays below what level 25 would need.
  EXPECT_LT(capped["hero_exp_ret"]["list"][0]["exp"].integer(), profile.exp(25)->hero);
  refused(player_, "hero.add_exp_by_item", {{"hero_id", 5}, {"item_amount", "1"}},
          Refusal::HeroAtLimit);
  // Hero 2 is below the team's level, so the refusals that follow come from the amounts: one
  // negative, one larger than the stock.
  setHeroField(2, "level", 10);
  refused(player_, "hero.add_exp_by_item", {{"hero_id", 2}, {"item_amount", "-3,0"}},
          Refusal::NotEnoughItems);
  refused(player_, "hero.add_exp_by_item", {{"hero_id", 2}, {"item_amount", "0,9999"}},
          Refusal::NotEnoughItems);
}

TEST_F(HeroCommandsTest, OnlyAnOwnedSkinCanBeWorn) {
  refused(player_, "hero.updateHeroSkin", {{"hero_id", 1}, {"sort", 1}}, Refusal::SkinNotOwned);
  realm().transact([&](CommandContext& context) {
    context.store.prepare("UPDATE heroes SET skin_list = '1' WHERE guid = ? AND hero_id = 1")
        .with(player_.guid)
        .run();
  });
  EXPECT_EQ(ok(player_, "hero.updateHeroSkin", {{"hero_id", 1}, {"sort", 1}})["skin"].integer(), 1);
  EXPECT_EQ(heroField(1, "skin"), 1);
  // Sort 0 takes the skin off and needs no entry in the owned list, which holds only 1.
  ok(player_, "hero.updateHeroSkin", {{"hero_id", 1}, {"sort", 0}});
  EXPECT_EQ(heroField(1, "skin"), 0);
}

}  // namespace

}  // namespace hm::realm::test
