// The inn: free draws and their wait, paid draws and their prices, the sure hero of the
// first gold draw, of a ten-draw and of the tenth diamond draw, refusals that change nothing,
// and the realm's news of a great hero drawn.
#include <vector>

#include "base/Strings.h"
#include "realm/FamilyFixture.h"
#include "realm/commands/OwnedHeroes.h"
#include "tables/HeroCatalog.h"

namespace hm::realm::test {

namespace {

class InnCommandsTest : public FamilyTest {
 protected:
  int64_t heroes(const Player& player) {
    return count(player, "SELECT COUNT(*) FROM heroes WHERE guid = ?");
  }
};

TEST_F(InnCommandsTest, TheFirstFreeGoldDrawBringsTheLessonsHeroAndAWait) {
  const Player player = newRole();
  const int64_t party = heroes(player);
  const Value before = ok(player, "inn.getInfo")["info"];
  const Value draw = ok(player, "inn.twisted_free", {{"catalog", 1}});
  EXPECT_EQ(draw["times"].integer(), 1);
  EXPECT_EQ(split(draw["inc_hero"].text(), ' ').at(1), "4") << "the inn's lesson shows a hero";
  EXPECT_EQ(heroes(player), party + 1);
  EXPECT_EQ(draw["info"]["inn_gold"].integer(), before["inn_gold"].integer() - 1);
  EXPECT_EQ(draw["info"]["inn_gold_stamp"].integer(), clock_.nowSeconds() + 600);
  EXPECT_EQ(itemAmount(player, 2003), 1) << "every gold draw brings its gear";

  // The next free gold draw waits; nothing is drawn meanwhile.
  refused(player, "inn.twisted_free", {{"catalog", 1}}, Refusal::NoFreeDraw);
  EXPECT_EQ(ok(player, "inn.getInfo")["info"]["inn_gold"].integer(),
            before["inn_gold"].integer() - 1);
  EXPECT_EQ(itemAmount(player, 2003), 1);
  clock_.advanceSeconds(601);
  ok(player, "inn.twisted_free", {{"catalog", 1}});
}

TEST_F(InnCommandsTest, APaidDrawCostsItsPriceAndATenDrawHoldsAHero) {
  const Player player = newRole();
  const int64_t gold = roleNumber(player, "gold");  // 20000: two single gold draws
  const Value single = ok(player, "inn.twisted", {{"catalog", 1}, {"times", 1}});
  EXPECT_EQ(single["dec_gold"].integer(), 10000);
  EXPECT_EQ(roleNumber(player, "gold"), gold - 10000);

  // A gold ten-draw costs 90000, which the newcomer lacks: nothing is drawn.
  const int64_t owned = heroes(player);
  refused(player, "inn.twisted", {{"catalog", 1}, {"times", 10}}, Refusal::NotEnoughGold);
  EXPECT_EQ(roleNumber(player, "gold"), gold - 10000);
  EXPECT_EQ(heroes(player), owned);
  refused(player, "inn.twisted", {{"catalog", 2}, {"times", 1}}, Refusal::UnknownDraw);

  const Player rich = veteran();
  const int64_t riches = roleNumber(rich, "gold");
  const int64_t gears = itemAmount(rich, 2003);
  const Value ten = ok(rich, "inn.twisted", {{"catalog", 1}, {"times", 10}});
  EXPECT_EQ(ten["dec_gold"].integer(), 90000);
  EXPECT_EQ(roleNumber(rich, "gold") + 90000, riches + ten["inc_gold"].integer());
  EXPECT_EQ(ten["times"].integer(), 10);
  // A hero, new or owned already (then its crystals, marked with the hero).
  bool hero = ten.has("inc_hero");
  for (const std::string& entry : split(ten["inc_item"].text(), ',')) {
    hero = hero || splitWords(entry).size() == 3;
  }
  EXPECT_TRUE(hero);
  EXPECT_EQ(itemAmount(rich, 2003), gears + 10) << "each gold draw brings a gear";

  // The veteran's diamonds do not reach a diamond ten-draw.
  const int64_t stone = roleNumber(rich, "stone");
  refused(rich, "inn.twisted", {{"catalog", 3}, {"times", 10}}, Refusal::NotEnoughStone);
  EXPECT_EQ(roleNumber(rich, "stone"), stone);
}

TEST_F(InnCommandsTest, TheTenthDiamondDrawIsASureHero) {
  const Player player = veteran();
  realm().transact([&](CommandContext& context) {
    Roles(context.store).setText(player.guid, "ten_pump", "0 9");
  });
  const Value draw = ok(player, "inn.twisted", {{"catalog", 3}, {"times", 1}});
  EXPECT_EQ(draw["ten_pump"].text(), "0 0");
  bool hero = draw.has("inc_hero");
  for (const std::string& entry : split(draw["inc_item"].text(), ',')) {
    hero = hero || splitWords(entry).size() == 3;
  }
  EXPECT_TRUE(hero);
  EXPECT_EQ(roleText(player, "ten_pump"), "0 0");
}

// A four-star hero drawn at the inn is the realm's news: the next heartbeat of anyone there
// announces who drew whom, once for each such hero and for no other.
TEST_F(InnCommandsTest, AFourStarHeroDrawnIsAnnouncedToTheRealm) {
  const Player drawer = newRole();
  const Player other = veteran();
  const auto announced = [&] {
    return retval(onRealm(other, "heartbeat.read", {{"marqueeIdx", 0}}))["marquee"]["list"];
  };
  EXPECT_EQ(announced().size(), 0u);
  const HeroCatalog& heroes = realm().content().heroes();
  const int64_t before = count(drawer, "SELECT COALESCE(MAX(id), 0) FROM heroes WHERE guid = ?");
  // The lesson's three-star hero of the first gold draw, then sure diamond draws until one
  // brings a four-star hero.
  ok(drawer, "inn.twisted_free", {{"catalog", 1}});
  std::vector<std::string> great;
  for (int draw = 0; draw < 30 && great.empty(); ++draw) {
    realm().transact([&](CommandContext& context) {
      Roles(context.store).setText(drawer.guid, "ten_pump", "0 9");
    });
    setRoleNumber(drawer, "stone", 1000);
    ok(drawer, "inn.twisted", {{"catalog", 3}, {"times", 1}});
    realm().transact([&](CommandContext& context) {
      auto st = context.store.prepare("SELECT hero_id FROM heroes WHERE guid = ? AND id > ?");
      st.with(drawer.guid, before);
      great.clear();
      while (st.step()) {
        const int64_t hero = st.integer(0);
        if (OwnedHeroes::joiningStar(heroes, hero) == 4) {
          great.push_back(heroes.hero(static_cast<int>(hero))->getName());
        }
      }
    });
  }
  ASSERT_EQ(great.size(), 1u);
  const Value news = announced();
  ASSERT_EQ(news.size(), 1u) << "lesser heroes make no news";
  EXPECT_EQ(news[0]["type"].text(), "hero");
  EXPECT_EQ(news[0]["text"]["name"].text(), "晨风");
  EXPECT_EQ(news[0]["text"]["hero"].text(), great[0]);
}

// The inn shows base × factor / 10 as it comes out, fractions and all; the realm charges whole
// diamonds. Every price must therefore come out whole, under the configuration's factors and
// under the discount activity's, or the player would be charged less than the price shown.
TEST_F(InnCommandsTest, EveryShownPriceIsAWholeAmount) {
  Value config;
  realm().transact([&](CommandContext& context) { config = context.config(); });
  std::vector<std::vector<int64_t>> factorSets(1);
  for (const Value& factor : config["twisted_inn_zhekou"].items())
    factorSets[0].push_back(factor.integer());
  for (const Value& row : config["system_activity_config"].items()) {
    if (row["id"].text() != "activity_inn_discount") continue;
    factorSets.emplace_back();
    for (const std::string& factor : split(row["extra"].text(), ','))
      factorSets.back().push_back(toInteger(trim(factor)));
  }
  ASSERT_EQ(factorSets.size(), 2u) << "the discount activity is in the configuration";
  for (const auto& factors : factorSets) {
    ASSERT_EQ(factors.size(), 4u);
    for (size_t offer = 0; offer < factors.size(); ++offer) {
      const int64_t base = config["twisted_inn_req"][offer].integer();
      EXPECT_EQ(base * factors[offer] % 10, 0)
          << "offer " << offer + 1 << ": " << base << " × " << factors[offer] << " / 10";
    }
  }
}

}  // namespace

}  // namespace hm::realm::test
