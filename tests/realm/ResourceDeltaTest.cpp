// The resource changes a command makes, as stored and as the reply tells the client.
#include <algorithm>

#include "realm/RealmFixture.h"
#include "realm/ResourceDelta.h"
#include "tables/HeroCatalog.h"

namespace hm::realm::test {

namespace {

// A realm with one command that buys a bundle: it spends what the request names and gains
// gold, diamonds, items, a piece of equipment and a hero.
class ResourceDeltaTest : public RealmTest {
 protected:
  ResourceDeltaTest() {
    realm_.reset();
    auto opened =
        Realm::open({.database = folder_.path() / "realm.sqlite",
                     .clock = &clock_,
                     .hashCost = HashCost::Minimum,
                     .extraCommands = [](CommandRegistry& commands) {
                       commands.add({"test.bundle", Server::Realm, Access::SignedIn, buyBundle});
                     }});
    EXPECT_TRUE(opened) << opened.error();
    realm_ = std::move(*opened);
  }

  static Outcome buyBundle(CommandContext& context) {
    ResourceDelta delta(context);
    if (!delta.spendStone(context.request["price"].integer(), "bundle") ||
        !delta.spendItem(1001, context.request["tickets"].integer())) {
      return Outcome::refuse(Refusal::NotEnoughStone);
    }
    delta.addGold(300);
    delta.addGold(200);
    delta.addItem(2003, 2);
    delta.addItem(1003, 10, 3);
    delta.addItemQuietly(2001, 4);
    delta.addEquip(5001, "33 12", 2);
    delta.addHero(7, 1);
    Value reply{{"bought", 1}};
    delta.writeInto(reply);
    return Outcome::reply(std::move(reply));
  }

  Player rich() {
    Player amy = registerAccount("amy");
    enterRealm(amy, 1);
    createRole(amy, "晨风");
    realm().transact([&](CommandContext& context) {
      context.guid = amy.guid;
      // Only the tickets: none of the new lord's starting materials.
      context.store.prepare("DELETE FROM items WHERE guid = ?").with(amy.guid).run();
      ResourceDelta(context).addItem(1001, 3);
    });
    return amy;
  }
};

TEST_F(ResourceDeltaTest, ChangesAreStoredAndReportedInTheClientsFields) {
  const Player amy = rich();
  const Value reply = onRealm(amy, "test.bundle", Value{{"price", 150}, {"tickets", 2}});
  ASSERT_TRUE(succeeded(reply)) << describe(reply);
  const Value& r = retval(reply);
  EXPECT_EQ(r["inc_gold"].integer(), 500);
  EXPECT_EQ(r["dec_stone"].integer(), 150);
  EXPECT_EQ(r["purchaseType"].text(), "bundle");
  EXPECT_EQ(r["dec_item"].text(), "1001 2");
  EXPECT_EQ(r["inc_item"].text(), "2003 2,1003 10 3");
  EXPECT_EQ(r["inc_item_extra"].text(), "2001 4");
  EXPECT_TRUE(endsWith(r["inc_equip"].text(), " 5001|33 12*2")) << r["inc_equip"].text();
  EXPECT_TRUE(endsWith(r["inc_hero"].text(), " 7 1")) << r["inc_hero"].text();
  EXPECT_FALSE(r.has("inc_stone"));

  const Value items = retval(onRealm(amy, "items.getList"));
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0]["amount"].integer(), 1);  // 1001: 3 less 2
  // The new lord's party, and the hero of the bundle.
  const Value heroes = retval(onRealm(amy, "hero.getList"));
  ASSERT_EQ(heroes.size(), 4u);
  EXPECT_EQ(heroes[3]["hero_id"].integer(), 7);
  // Stored as the client completes a new hero, so the next sign-in lists it the same.
  const HeroRow* seven = realm_->content().heroes().hero(7);
  ASSERT_NE(seven, nullptr);
  EXPECT_EQ(heroes[3]["star"].integer(), std::max(seven->getBasicStar(), 1));
  EXPECT_EQ(heroes[3]["skill_points"].integer(), 1);
  for (const char* fate : {"fate1_level", "fate2_level", "fate3_level"}) {
    EXPECT_EQ(heroes[3][fate].integer(), 1) << fate;
  }
  // The new lord's own party starts every fate at its first level too.
  EXPECT_EQ(heroes[0]["fate1_level"].integer(), 1);
  const Value record = retval(onRealm(amy, "role.login", Value{{"uid", amy.sigUid}}));
  EXPECT_EQ(record["gold"].integer(), 20500);
  EXPECT_EQ(record["stone"].integer(), 50);

  // The hero is owned now: a second bundle brings no second hero.
  const Value again = onRealm(amy, "test.bundle", Value{{"price", 0}, {"tickets", 0}});
  EXPECT_FALSE(retval(again).has("inc_hero"));
}

TEST_F(ResourceDeltaTest, WhatTheRoleCannotAffordChangesNothing) {
  const Player amy = rich();
  for (const Value& request :
       {Value{{"price", 201}, {"tickets", 0}}, Value{{"price", 10}, {"tickets", 4}}}) {
    const Value reply = onRealm(amy, "test.bundle", request);
    EXPECT_EQ(errorno(reply), static_cast<int>(Refusal::NotEnoughStone));
  }
  const Value record = retval(onRealm(amy, "role.login", Value{{"uid", amy.sigUid}}));
  EXPECT_EQ(record["stone"].integer(), 200);
  EXPECT_EQ(retval(onRealm(amy, "items.getList"))[0]["amount"].integer(), 3);
}

}  // namespace

}  // namespace hm::realm::test
