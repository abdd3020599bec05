// The player state applying a reply's resource changes: every field of a ResourceDelta, the
// events each one announces, and the gains it collects for the reward popup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModelsFixture.h"
#include "app/models/Equip.h"
#include "app/models/GainedItemEntry.h"
#include "app/models/Hero.h"
#include "app/models/Item.h"

namespace hm {
namespace {

// Hands a reply to role_.handleResult and then compares three results: the names of the events
// raised, the gains collected in the reply, and the state left on the role. The constructor
// subscribes the recorders once, while prepare() rebuilds the role and empties the recordings, so
// one test can run many cases from the same start. The reply must be a changeable Value, because
// handleResult writes its gains, get_hero_list and a missing stoneType back into it. Checks on the
// reply therefore have to come after the call.
class RoleResultTest : public test::ModelsFixture {
 protected:
  RoleResultTest() {
    // Only these six names reach events_. An empty expected list means that none of them fired,
    // not that the role raised no event at all.
    for (const char* name : {"ROLE_GOLD_CHANGE", "ROLE_STONE_CHANGE", "ROLE_ACTION_POINT_CHANGE",
                             "ROLE_EXP_CHANGE", "INC_ITEMS", "TIPS_EVENT"}) {
      role_.events().onNamed(watch_, name,
                             [this](const NamedEvent& e) { events_.push_back(e.name); });
    }
    // The recorded names carry no amounts, so gold is also watched through its typed event, which
    // has the signed change.
    role_.events().on<RoleGoldChanged>(
        watch_, [this](const RoleGoldChanged& e) { goldChanges_.push_back(e.change); });
    prepare();
  }

  // A role of level 10 with 1000 gold, three screws, two daggers and one hero.
  void prepare() {
    // Starting from an empty role keeps the amounts below exact when prepare() runs again between
    // cases.
    role_.clearData();
    // The recordings are emptied before the role is filled, so the filling itself must raise none
    // of the watched events. If it did, cases that expect no events would fail.
    events_.clear();
    goldChanges_.clear();
    role_.init({{"guid", 7},
                {"char_name", "阿岚"},
                {"level", 10},
                {"exp", 5},
                {"gold", 1000},
                {"stone", 50},
                {"honor", 20},
                {"vip_exp", 120},
                {"action_point", 30},
                {"ap_stamp", 100},
                {"ten_pump", "1 2"},
                {"association", "1 2"},
                {"melting", 40}});
    // Prestige lives in an attached record and not in the role's main one, so it needs its own
    // setup.
    role_.attach("prestige_obj", {{"prestige3", 5}});
    role_.addItem(Item(2002, 3));
    // Both pieces share definition 1 and differ only by piece id, which lets a case show that
    // spending goes by piece.
    for (int piece : {11, 12}) {
      role_.addEquip(Equip::create({{"id", piece}, {"equip_id", 1}}, data_));
    }
    // Level, exp and skill points are all non-zero, so a field that is wrongly read as 0 shows up.
    role_.addHero(std::make_shared<Hero>(
        role_, Value{{"hero_id", 5}, {"level", 9}, {"exp", 2}, {"skill_points", 4}}));
  }

  // "type:id:amount" for each gain, in order.
  static std::vector<std::string> gains(const Value& retval) {
    std::vector<std::string> out;
    for (const GainedItemEntry& e : GainedItemEntry::listOf(retval)) {
      // Type 1 is an item, 2 a hero, 3 a currency and 4 a piece of equipment. Currencies have
      // negative ids: -1 gold, -2 diamonds, -3 team experience, -4 honor, -5 prestige. So
      // "3:-1:100" is 100 gold.
      out.push_back(std::to_string(static_cast<int>(e.type)) + ":" + std::to_string(e.id) + ":" +
                    std::to_string(e.amount));
    }
    return out;
  }

  Lifetime watch_;
  std::vector<std::string> events_;
  // Gains are positive and spendings negative, in the order they were announced.
  std::vector<int64_t> goldChanges_;
};

using Strings = std::vector<std::string>;

TEST_F(RoleResultTest, EachFieldChangesItsStateAnnouncesItsEventsAndCollectsItsGain) {
  // The delta is the reply as it arrives, and check receives the role together with that reply
  // after handleResult has changed it.
  struct Case {
    const char* what;
    Value delta;
    Strings events;
    Strings gains;
    std::function<void(const Role&, const Value&)> check;
  } cases[] = {
      {"gold in and out",
       {{"inc_gold", 100}, {"dec_gold", 30}},
       {"ROLE_GOLD_CHANGE", "ROLE_GOLD_CHANGE"},
       {"3:-1:100"},
       [](const Role& r, const Value&) { EXPECT_EQ(r.getGold(), 1070); }},
      {"gold as text",
       {{"inc_gold", "25"}},
       {"ROLE_GOLD_CHANGE"},
       {"3:-1:25"},
       [](const Role& r, const Value&) { EXPECT_EQ(r.getGold(), 1025); }},
      {"nothing at or below zero",
       {{"inc_gold", 0}, {"dec_gold", -5}, {"inc_stone", "0"}},
       {},
       {},
       [](const Role& r, const Value& v) {
         // A dec_gold of -5 taken literally would raise the gold to 1005. The text "0" is skipped
         // just like the number.
         EXPECT_EQ(r.getGold(), 1000);
         // Without a gain the list isn't even created, so its presence can be used as a test for
         // something to show.
         EXPECT_FALSE(v.has("item_list"));
       }},
      {"diamonds gained name an unknown reason",
       {{"inc_stone", 20}},
       {"ROLE_STONE_CHANGE"},
       {"3:-2:20"},
       [](const Role& r, const Value& v) {
         EXPECT_EQ(r.getStone(), 70);
         // The reply named no stoneType, so handleResult filled one in.
         EXPECT_EQ(v["stoneType"].text(), "unknown");
       }},
      {"diamonds spent",
       {{"dec_stone", 5}, {"purchaseType", "rename"}},
       {"ROLE_STONE_CHANGE"},
       {},
       [](const Role& r, const Value& v) {
         EXPECT_EQ(r.getStone(), 45);
         EXPECT_EQ(v["purchaseType"].text(), "rename");
       }},
      {"honor",
       {{"inc_honor", 7}, {"dec_honor", 2}},
       {},
       {"3:-4:7"},
       [](const Role& r, const Value&) { EXPECT_EQ(r.getHonor(), 25); }},
      {"prestige",
       {{"inc_prestige", 9}},
       {},
       {"3:-5:9"},
       [](const Role& r, const Value&) {
         // The gain is added to the 5 from prepare(): 5 + 9 = 14.
         EXPECT_EQ(r.attached("prestige_obj")["prestige3"].integer(), 14);
       }},
      {"items spent, a stack may reach zero and stays",
       {{"dec_item", "2002 3,7 1"}},
       {"INC_ITEMS"},
       {},
       [](const Role& r, const Value&) {
         // All three screws are spent, yet the entry remains with amount 0. Item 7 was never
         // owned, and spending it must not create an entry.
         ASSERT_NE(r.getItemById(2002), nullptr);
         EXPECT_EQ(r.getItemById(2002)->getAmount(), 0);
         EXPECT_EQ(r.getItemById(7), nullptr);
       }},
      {"items gained, one from a hero",
       {{"inc_item", "2002 5 101,1001 2,"}},
       {"INC_ITEMS"},
       {"1:2002:5", "1:1001:2"},
       [](const Role& r, const Value& v) {
         // An entry reads "id amount hero", with the hero optional, and the trailing comma adds
         // nothing. Item 2002 goes from 3 to 3 + 5 = 8.
         EXPECT_EQ(r.itemAmount(2002), 8);
         EXPECT_EQ(r.itemAmount(1001), 2);
         EXPECT_EQ(GainedItemEntry::listOf(v)[0].heroId, 101);
         EXPECT_EQ(GainedItemEntry::listOf(v)[1].heroId, 0);
         // The entry without a hero has heroId 0, and that 0 must not get into the list of heroes
         // to reveal.
         EXPECT_EQ(v["get_hero_list"], Value::list({101}));
       }},
      {"an item without a row counts but is not shown",
       {{"inc_item", "99999 4"}},
       {"INC_ITEMS"},
       {},
       [](const Role& r, const Value&) { EXPECT_EQ(r.itemAmount(99999), 4); }},
      {"items gained quietly",
       {{"inc_item_extra", "1001 4"}},
       {"INC_ITEMS"},
       {},
       [](const Role& r, const Value& v) {
         // This field changes the bag and announces it like inc_item, but leaves no entry for the
         // popup.
         EXPECT_EQ(r.itemAmount(1001), 4);
         EXPECT_FALSE(v.has("item_list"));
       }},
      {"equipment gained; a definition without a row is skipped",
       {{"inc_equip", "21 1|35 20*3:22 999|:23 1"}},
       {"TIPS_EVENT"},
       {"4:1:1", "4:1:1"},
       [](const Role& r, const Value& v) {
         // Pieces are separated by colons and start with "piece definition". For piece 21 the "*3"
         // gives stage 3. Piece 22 names definition 999, which has no row, so it is dropped
         // without stopping piece 23, whose missing tail means no enchant text and stage 0.
         ASSERT_NE(r.getEquipById(21), nullptr);
         EXPECT_EQ(r.getEquipById(21)->getStage(), 3);
         EXPECT_EQ(r.getEquipById(22), nullptr);
         EXPECT_EQ(r.getEquipById(23)->getEnchantText(), "");
         const auto gained = GainedItemEntry::listOf(v);
         // The gain shows the definition's name and id, so pieces 21 and 23 both appear as
         // "4:1:1".
         EXPECT_EQ(gained[0].name, "智者学徒短剑");
         EXPECT_EQ(gained[0].stage, 3);
         EXPECT_EQ(gained[1].stage, 0);
       }},
      {"equipment spent",
       {{"dec_equip", "11,404"}},
       {"TIPS_EVENT"},
       {},
       [](const Role& r, const Value&) {
         // The list holds piece ids: 11 goes, 12 of the same definition stays, and the unowned 404
         // is passed over.
         EXPECT_EQ(r.getEquipById(11), nullptr);
         EXPECT_NE(r.getEquipById(12), nullptr);
       }},
      {"melting points",
       {{"inc_melting", 5}, {"dec_melting", 2}},
       {},
       {},
       [](const Role& r, const Value&) { EXPECT_EQ(r.record()["melting"].integer(), 43); }},
      {"inn, society, action points and their stamp",
       {{"ten_pump", "3 4"}, {"association", "9"}, {"action_point", 44}, {"ap_stamp", "500"}},
       {"ROLE_ACTION_POINT_CHANGE"},
       {},
       [](const Role& r, const Value&) {
         // These fields replace the old values instead of adding to them: 30 action points become
         // 44, not 74. The stamp arrives as text and is read as a number.
         EXPECT_EQ(r.getTenPump(), "3 4");
         EXPECT_EQ(r.getAssociation(), "9");
         EXPECT_EQ(r.getAP(), 44);
         EXPECT_EQ(r.getApStamp(), 500);
       }},
      {"team experience",
       {{"role_exp_ret",
         {{"add_exp", 60}, {"level", 11}, {"exp", 3}, {"action_point", 55}, {"ap_stamp", 600}}}},
       {"ROLE_EXP_CHANGE", "ROLE_ACTION_POINT_CHANGE"},
       {"3:-3:60"},
       [](const Role& r, const Value&) {
         // Level and exp are the new totals, taken as they are. add_exp feeds the gain and isn't
         // added to exp again.
         EXPECT_EQ(r.getLevel(), 11);
         EXPECT_EQ(r.record()["exp"].integer(), 3);
         EXPECT_EQ(r.getAP(), 55);
         EXPECT_EQ(r.getApStamp(), 600);
       }},
      {"hero experience of owned heroes",
       {{"hero_exp_ret",
         {{"list",
           Value::list({Value{{"hero_id", 5}, {"level", 12}, {"exp", 7}, {"skill_points", 3}},
                        Value{{"hero_id", 99}, {"level", 50}}})}}}},
       {},
       {},
       [](const Role& r, const Value&) {
         // The row for hero 99 must not create a hero the role doesn't own.
         EXPECT_EQ(r.getHeroByHeroId(5)->getLevel(), 12);
         EXPECT_EQ(r.getHeroByHeroId(5)->getSkillPoints(), 3);
         EXPECT_EQ(r.getHeroByHeroId(99), nullptr);
       }},
      {"a hero experience row without skill points keeps the hero's points",
       {{"hero_exp_ret",
         {{"list",
           Value::list({Value{{"hero_id", 5}, {"level", 10}, {"exp", 8}, {"addExp", 30}}})}}}},
       {},
       {},
       [](const Role& r, const Value&) {
         const Hero* hero = r.getHeroByHeroId(5);
         EXPECT_EQ(hero->getLevel(), 10);
         // The row's exp is already the result, so addExp isn't added to it.
         EXPECT_EQ(hero->record()["exp"].integer(), 8);
         EXPECT_EQ(hero->getSkillPoints(), 4) << "an absent field is not a 0";
       }},
      {"a hero experience row of skill points alone keeps the level",
       {{"hero_exp_ret", {{"list", Value::list({Value{{"hero_id", 5}, {"skill_points", 6}}})}}}},
       {},
       {},
       [](const Role& r, const Value&) {
         const Hero* hero = r.getHeroByHeroId(5);
         EXPECT_EQ(hero->getLevel(), 9);
         EXPECT_EQ(hero->record()["exp"].integer(), 2);
         EXPECT_EQ(hero->getSkillPoints(), 6);
       }},
      {"a skin the skin table doesn't know",
       {{"inc_skin", "5 2"}},
       {},
       {},
       [](const Role& r, const Value&) { EXPECT_FALSE(r.getHeroByHeroId(5)->ownsSkin(2)); }},
      {"heroes; one already owned still shows",
       {{"inc_hero", "77 5 1,78 6 1"}},
       {},
       {"2:5:1", "2:6:1"},
       [](const Role& r, const Value& v) {
         // Hero 5 is already owned, so the count grows from one to two, and the existing hero
         // keeps level 9 instead of being replaced. Both heroes still appear among the gains and
         // in get_hero_list.
         EXPECT_EQ(r.getHeros().size(), 2u);
         EXPECT_EQ(r.getHeroByHeroId(5)->getLevel(), 9);
         EXPECT_EQ(r.getHeroByHeroId(6)->getStage(), 1);
         EXPECT_EQ(v["get_hero_list"], Value::list({5, 6}));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without a fresh role the cases would build on each other: the second would start from 1070
    // gold.
    prepare();
    // The case is const and handleResult writes into its argument, so it gets a copy.
    Value retval = c.delta;
    role_.handleResult(retval);
    EXPECT_EQ(events_, c.events);
    EXPECT_EQ(gains(retval), c.gains);
    c.check(role_, retval);
  }
}

TEST_F(RoleResultTest, GoldInAndOutAnnouncesBothChangesAndOneGain) {
  Value retval{{"inc_gold", 100}, {"dec_gold", 30}};
  role_.handleResult(retval);
  // The gain and the spending are announced separately, not as a net 70.
  EXPECT_EQ(goldChanges_, (std::vector<int64_t>{100, -30}));
}

TEST_F(RoleResultTest, GainsComeInTheFixedOrderAndItemHeroesAreRevealedBeforeNewOnes) {
  // The fields are written in exactly the reverse of the expected order of gains, so the result
  // can't simply follow the reply.
  Value retval{
      {"inc_hero", "1 6 1"},  {"role_exp_ret", {{"add_exp", 10}, {"level", 10}, {"exp", 15}}},
      {"inc_equip", "30 1|"}, {"inc_item", "2002 1 9"},
      {"inc_honor", 3},       {"inc_prestige", 4},
      {"inc_stone", 2},       {"inc_gold", 1}};
  role_.handleResult(retval);
  // Events follow a different order from gains: the item gain stands before the equipment gain,
  // but TIPS_EVENT is raised before INC_ITEMS.
  EXPECT_EQ(gains(retval), (Strings{"3:-1:1", "3:-2:2", "3:-5:4", "3:-4:3", "1:2002:1", "4:1:1",
                                    "3:-3:10", "2:6:1"}));
  // Hero 9 comes from the third word of the inc_item entry and hero 6 from inc_hero.
  EXPECT_EQ(retval["get_hero_list"], Value::list({9, 6}));
  // Items and equipment each announce once, after their own step.
  EXPECT_EQ(events_, (Strings{"ROLE_GOLD_CHANGE", "ROLE_STONE_CHANGE", "TIPS_EVENT", "INC_ITEMS",
                              "ROLE_EXP_CHANGE"}));
}

TEST_F(RoleResultTest, CurrencyGainsAreNamedAndFramedFromTheTexts) {
  Value retval{{"inc_gold", 5}, {"role_exp_ret", {{"add_exp", 8}, {"level", 10}}}};
  role_.handleResult(retval);
  const auto gained = GainedItemEntry::listOf(retval);
  // The entries are read by index below, so a wrong count has to stop the test here.
  ASSERT_EQ(gained.size(), 2u);
  EXPECT_EQ(gained[0].name, texts_.tip("GOLD"));
  EXPECT_EQ(gained[0].desc, texts_.tip("GOLD_DESC"));
  EXPECT_EQ(gained[0].quality, 4);
  // The picture's path is built from the currency's id, here -1 for gold.
  EXPECT_EQ(gained[0].url, "images/items/-1.png");
  EXPECT_EQ(gained[1].name, texts_.tip("EXP"));
  // Experience uses one text as both name and description, unlike gold.
  EXPECT_EQ(gained[1].desc, texts_.tip("EXP"));
  EXPECT_EQ(gained[1].quality, 3);
}

TEST_F(RoleResultTest, AnEquipmentChangeLightsTheMainQuestBadgeByItsRule) {
  Value badge;
  role_.events().on<TipsEvent>(watch_, [&](const TipsEvent& e) { badge = e.data; });
  role_.setQuestBadgeRule([] { return 1; });
  // Piece 12 comes from prepare(), so this is a real change of equipment.
  Value retval{{"dec_equip", "12"}};
  role_.handleResult(retval);
  // The rule's return value is passed on as bOk, next to the index of the badge it belongs to.
  EXPECT_EQ(badge, (Value{{"idx", kMainQuestBadge}, {"bOk", 1}}));
}

TEST_F(RoleResultTest, ListsCarryNoResourceChanges) {
  // The change sits inside a list element, where handleResult must not look for it: the gold stays
  // at 1000.
  Value list = Value::list({Value{{"inc_gold", 10}}});
  role_.handleResult(list);
  EXPECT_EQ(role_.getGold(), 1000);
  EXPECT_TRUE(events_.empty());
}

}  // namespace
}  // namespace hm
