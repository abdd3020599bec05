// Challenge maps, time doors, the tower and the world boss: stages that open in turn, attempts
// charged on wins and bought back, doors by weekday and runs, floors cleared one by one, and
// a boss whose health falls for everyone while each attacker rests.
#include "realm/FamilyFixture.h"

#include <string>
#include <vector>

#include "base/Clock.h"
#include "realm/CommandContext.h"
#include "realm/Store.h"
#include "realm/commands/BattleFights.h"

namespace hm::realm::test {

namespace {

// The first region with an arena point, and that point.
constexpr int64_t kCatalog = 5;
constexpr int64_t kArenaPoint = 9;

// The helpers prepare what the commands check: a region reached, a known weekday and the fields
// that name a stage.
class ChallengeCommandsTest : public FamilyTest {
 protected:
  // Writes the region row directly instead of playing up to it. OR IGNORE makes a repeated call
  // harmless when the row is already there.
  void reach(const Player& player, int64_t catalog) {
    realm().transact([&](CommandContext& context) {
      context.store.prepare("INSERT OR IGNORE INTO map_regions (guid, catalog) VALUES (?, ?)")
          .with(player.guid, catalog)
          .run();
    });
  }
  // A Monday at noon, local time: door 1 opens, door 2 does not.
  void monday() { clock_.setNowMilliseconds((daysFromCivil(2027, 1, 4) * 86400 + 43200) * 1000); }
  // Returns a fresh request each time, so a test can add win and star to its copy without touching
  // other calls. The sort counts from 1: stages 1 to 4 are fought against NPCs and 5 against a
  // player.
  Value stage(int64_t sort) {
    return Value{{"catalog", kCatalog}, {"mapid", kArenaPoint}, {"sort", sort}};
  }
};

TEST_F(ChallengeCommandsTest, StagesOpenInTurnAndAttemptsAreChargedOnWins) {
  const Player player = veteran();
  refused(player, "challenge.getInfo", {{"catalog", kCatalog}, {"mapid", kArenaPoint}},
          Refusal::UnknownPoint);  // a region not reached yet
  reach(player, kCatalog);
  const Value info =
      ok(player, "challenge.getInfo", {{"catalog", kCatalog}, {"mapid", kArenaPoint}});
  EXPECT_EQ(info["mapid"].integer(), kArenaPoint);
  ASSERT_EQ(info["list"].size(), 5u) << "four NPC stages, then the player stage";
  for (size_t n = 1; n <= 5; ++n) {
    EXPECT_EQ(info["list"][n - 1]["sort"].integer(), static_cast<int64_t>(n));
  }
  // In a listed stage, catalog is not the region: the player stage carries 2 here although region
  // 5 was asked for.
  EXPECT_EQ(info["list"][4]["catalog"].integer(), 2);
  EXPECT_EQ(info["list"][0]["sort_name"].text(), "试炼一");
  const Value traditional =
      ok(player, "challenge.getInfo",
         {{"catalog", kCatalog}, {"mapid", kArenaPoint}, {"locale", "zh_TW"}});
  EXPECT_EQ(traditional["list"][0]["sort_name"].text(), "試煉一");
  EXPECT_GT(info["list"][4]["playerguid"].integer(), 0);

  // Both refusals depend on stage 1 not being won yet. The same two requests succeed further down,
  // after the win with three stars.
  refused(player, "challenge.fight_start", stage(2), Refusal::StageLocked);
  refused(player, "challenge.sweep", stage(1), Refusal::NotSweepable);
  const Value start = ok(player, "challenge.fight_start", stage(1));
  EXPECT_FALSE(start["defences"]["npc"].empty()) << "the stage's waves";
  EXPECT_TRUE(start["ap_stamp"].present()) << "the stage's action points are spent";
  // For NPC stages the caller reports the result: fight_end takes win and star from the request.
  // The player stage differs, since fight_challenge returns a result of its own.
  Value lost = stage(1);
  lost.set("win", 0);
  lost.set("star", 0);
  EXPECT_FALSE(ok(player, "challenge.fight_end", lost)["data"].present()) << "a loss is free";
  // The lost fight is over, so the stage is started again before a win is reported.
  ok(player, "challenge.fight_start", stage(1));
  Value won = stage(1);
  won.set("win", 1);
  won.set("star", 3);
  const Value end = ok(player, "challenge.fight_end", won);
  EXPECT_EQ(end["map_id"].integer(), kArenaPoint);
  // star_str and data hold ten numbers each, with stage n at place n. The first keeps the stars,
  // the second the attempts used, so this win gives 3 stars and 1 attempt in the first place and
  // leaves the others at 0.
  EXPECT_EQ(end["star_str"].text(), "3 0 0 0 0 0 0 0 0 0");
  EXPECT_EQ(end["data"].text(), "1 0 0 0 0 0 0 0 0 0");
  EXPECT_EQ(end["open"].integer(), 1);
  ok(player, "challenge.fight_start", stage(2));  // stage 2 opened

  // A sweep draws on the same count of attempts as a won fight, which moves data from 1 to 2.
  const Value swept = ok(player, "challenge.sweep", stage(1));
  EXPECT_EQ(swept["data"].text(), "2 0 0 0 0 0 0 0 0 0");
  ASSERT_EQ(swept["loot_list"].size(), 1u);
  EXPECT_GT(swept["loot_list"][0]["inc_gold"].integer(), 0);
  EXPECT_GT(swept["inc_gold"].integer(), 0) << "the gains reach the role as well";
  ok(player, "challenge.sweep", stage(1));
  // The win and two sweeps have used three attempts. The lost fight is not among them, or the
  // second sweep would already have been refused.
  refused(player, "challenge.sweep", stage(1), Refusal::AttemptsUsed);

  setRoleNumber(player, "vip_exp", 100);  // VIP 2: one purchase a stage
  const int64_t stone = roleNumber(player, "stone");
  const Value bought = ok(player, "challenge.addTimes", stage(1));
  // A purchase gives back one attempt rather than clearing the count: data falls from 3 to 2, and
  // data2 records one purchase for the stage. The price is 20 stone.
  EXPECT_EQ(bought["data"].text(), "2 0 0 0 0 0 0 0 0 0");
  EXPECT_EQ(bought["data2"].text(), "1 0 0 0 0 0 0 0 0 0");
  EXPECT_EQ(roleNumber(player, "stone"), stone - 20);
  refused(player, "challenge.addTimes", stage(1), Refusal::PurchasesUsed);
  // Stage 3 has no used attempt to give back, so it is refused for that reason and not for the
  // purchase limit that stage 1 has just met.
  refused(player, "challenge.addTimes", stage(3), Refusal::NothingToReset);
}

// Hero 1's crystal names stage 2 of region 8's map among its sources: the stage shows it,
// a won fight pays it and so does a sweep.
TEST_F(ChallengeCommandsTest, AStageNamedByAnItemsSourcePaysThatItem) {
  const Player player = veteran();
  reach(player, 8);
  const Value where{{"catalog", 8}, {"mapid", 10}};
  const Value info = ok(player, "challenge.getInfo", where);
  // rfind with position 0 succeeds only at the start of the text, so this checks that the crystal
  // leads the list and not merely that it appears.
  EXPECT_EQ(info["list"][1]["show_loots"].text().rfind("1 1,", 0), 0u) << "the crystal first";
  EXPECT_EQ(info["list"][0]["show_loots"].text().find("1 1,"), std::string::npos);
  // Plants a record with three stars on stage 1, which opens stage 2 without fighting stage 1
  // first. The crystals counted below can then come only from stage 2.
  realm().transact([&](CommandContext& context) {
    context.store
        .prepare(
            "INSERT OR REPLACE INTO map_points (guid, catalog, map_id, type, star, open, "
            "data, data2) VALUES (?, 8, 10, 7, '3 0 0 0 0 0 0 0 0 0', 1, '', '')")
        .with(player.guid)
        .run();
  });
  Value second = where;
  second.set("sort", 2);
  const Value start = ok(player, "challenge.fight_start", second);
  // A loot entry reads kind, id and amount, so this is one piece of item 1. It is announced at the
  // start but reaches the role with the win.
  EXPECT_NE(start["loots"].text().find("1 1 1"), std::string::npos);
  Value won = second;
  won.set("win", 1);
  won.set("star", 3);
  ok(player, "challenge.fight_end", won);
  EXPECT_EQ(itemAmount(player, 1), 1);
  const Value swept = ok(player, "challenge.sweep", second);
  EXPECT_NE(swept["loot_list"][0]["inc_item"].text().find(",1 1"), std::string::npos);
  EXPECT_EQ(itemAmount(player, 1), 2);
}

TEST_F(ChallengeCommandsTest, ThePlayerStageIsDecidedAndListedForEveryRegion) {
  const Player player = veteran();
  // Asked before reach() is called: the list covers the arenas of all seven regions and does not
  // wait for the player to get there.
  const Value list = ok(player, "challenge.getList")["list"];
  ASSERT_EQ(list.size(), 7u) << "one player stage for each region arena";
  for (size_t i = 0; i < list.size(); ++i) {
    EXPECT_EQ(list[i]["id"].integer(), static_cast<int64_t>(i + 1));
    EXPECT_EQ(list[i]["catalog"].integer(), 2);
  }
  // Stage names are worded in the reader's language.
  const Value traditional = ok(player, "challenge.getList", Value{{"locale", "zh_TW"}})["list"];
  EXPECT_EQ(list[0]["sort_name"].text(), "迷雾沼泽角斗场");
  EXPECT_EQ(traditional[0]["sort_name"].text(), "迷霧沼澤角鬥場");
  reach(player, kCatalog);
  // Stage 4 belongs to the NPC stages, which go through fight_start and fight_end; only the player
  // stage is accepted here.
  refused(player, "challenge.fight_challenge", stage(4), Refusal::UnknownPoint);
  setRoleNumber(player, "level", 60);
  refused(player, "challenge.fight_challenge", stage(5), Refusal::LevelTooHigh);
  // Puts the level back under the stage's limit, without which the fight below would be refused
  // like the one above.
  setRoleNumber(player, "level", 25);
  const Value fight = ok(player, "challenge.fight_challenge", stage(5));
  EXPECT_FALSE(fight["attacks"]["list"][0]["list"].empty());
  // The realm decides this fight, so either result is allowed. A win marks the fifth place, and a
  // loss leaves all ten at 0 because it costs no attempt.
  const bool won = fight["win"].integer() == 1;
  EXPECT_EQ(fight["data"].text(), won ? "0 0 0 0 1 0 0 0 0 0" : "0 0 0 0 0 0 0 0 0 0");
}

TEST_F(ChallengeCommandsTest, DoorsOpenOnTheirDaysForTwoWonRunsEach) {
  // The clock is set before the role signs in, so the session and the day's runs both belong to
  // that Monday. The time is the day number * 86400 + 43200 seconds, which is noon, turned into
  // milliseconds.
  monday();
  const Player player = veteran();  // level 25: difficulty 1 of each door
  EXPECT_EQ(ok(player, "door.getInfo", {{"type", 1}})["info"]["star"].text(), "0 0 0 0 0 0");
  // The three refusals have separate causes: the weekday, a difficulty above the role's level, and
  // a difficulty that does not exist.
  refused(player, "door.combat_start", {{"door_id", 2}, {"sort", 1}}, Refusal::DoorClosed);
  refused(player, "door.combat_start", {{"door_id", 1}, {"sort", 2}}, Refusal::LevelTooLow);
  refused(player, "door.combat_start", {{"door_id", 1}, {"sort", 9}}, Refusal::UnknownPoint);
  for (int run = 1; run <= 2; ++run) {
    const Value start = ok(player, "door.combat_start", {{"door_id", 1}, {"sort", 1}});
    EXPECT_EQ(start["door_id"].integer(), 1);
    EXPECT_EQ(start["background"].integer(), 1);
    // The doubling activity runs: each shown item twice and twice the gold (20 × 150).
    EXPECT_EQ(start["loots"].text(), "1 5021 2,1 5022 2,3 1 6000");
    // The run is counted when it ends with a win, so timedoor reads "1 0" after the first pass and
    // "2 0" after the second.
    const Value end =
        ok(player, "door.combat_end", {{"door_id", 1}, {"sort", 1}, {"win", 1}, {"star", 2}});
    EXPECT_EQ(end["timedoor"].text(), std::to_string(run) + " 0");
  }
  refused(player, "door.combat_start", {{"door_id", 1}, {"sort", 1}}, Refusal::DoorRunsUsed);
  // Stars are kept per difficulty and not added up: two runs with 2 stars leave 2, not 4.
  EXPECT_EQ(ok(player, "door.getInfo", {{"type", 1}})["info"]["star"].text(), "2 0 0 0 0 0");
}

TEST_F(ChallengeCommandsTest, ATowerWinClearsTheNextFloor) {
  const Player player = veteran();  // twelve floors cleared
  const Value floors = ok(player, "tower.getList")["list"];
  ASSERT_EQ(floors.size(), 5u);
  // The list starts at the first floor not yet cleared: with twelve cleared, its five entries
  // begin at floor 13.
  EXPECT_EQ(floors[0]["id"].integer(), 13);
  EXPECT_FALSE(floors[0]["show_npc"].text().empty());
  setRoleNumber(player, "level", 20);
  refused(player, "tower.fight", {}, Refusal::FeatureLocked);
  setRoleNumber(player, "level", 30);
  const Value fight = ok(player, "tower.fight");
  // Either result is allowed. A win names the floor and moves the role from 12 to 13; a loss
  // leaves out tower_id and keeps 12.
  const bool won = fight["win"].integer() == 1;
  EXPECT_EQ(fight["tower_id"].present(), won);
  EXPECT_EQ(roleNumber(player, "tower"), won ? 13 : 12);
  // At 100 there is no floor left: a fight is refused, while the list still answers and is empty.
  setRoleNumber(player, "tower", 100);
  refused(player, "tower.fight", {}, Refusal::NoFloorAhead);
  EXPECT_TRUE(ok(player, "tower.getList")["list"].empty());
}

TEST_F(ChallengeCommandsTest, TheBossLosesHealthForAllAndEachAttackerRests) {
  const Player player = veteran();
  const Value info = ok(player, "boss.getInfo", {{"bossId", 1}});
  // The full health is the base for the checks below: what the boss has left must be this minus
  // the damage the fight reported, for the attacker and for others alike.
  const int64_t full = info["boss"]["maxHp"].integer();
  EXPECT_EQ(info["boss"]["hp"].integer(), full);
  // A role that has not attacked has no entry of its own; the first fight creates it, with a place
  // in the ranking and the time of the next attack.
  EXPECT_FALSE(info["my_info"].present());
  const Value fight = ok(player, "boss.fight", {{"bossId", 1}});
  EXPECT_GT(fight["damage"].integer(), 0);
  EXPECT_EQ(fight["defences"]["list"][0]["list"][0]["id"].integer(), 300)
      << "the dragon that the boss screen shows and names";
  const Value after = ok(player, "boss.getInfo", {{"bossId", 1}});
  EXPECT_EQ(after["boss"]["hp"].integer(), full - fight["damage"].integer());
  EXPECT_EQ(after["my_info"]["ladder"].integer(), 1);
  EXPECT_EQ(after["my_info"]["nextStamp"].integer(), clock_.nowSeconds() + 120);
  refused(player, "boss.fight", {{"bossId", 1}}, Refusal::BossCoolingDown);
  refused(player, "boss.fight", {{"bossId", 7}}, Refusal::UnknownPoint);

  const Player other = seasoned("bea", "路人", 30);
  EXPECT_EQ(ok(other, "boss.getInfo", {{"bossId", 1}})["boss"]["hp"].integer(),
            full - fight["damage"].integer())
      << "one boss for the whole realm";
  // The world overview shows the same boss, awake for today, with the health left.
  const Value bosses = ok(other, "castle.castle_player")["boss"];
  ASSERT_EQ(bosses.size(), 1u);
  EXPECT_EQ(bosses[0]["bossId"].integer(), 1);
  EXPECT_EQ(bosses[0]["hp"].integer(), full - fight["damage"].integer());
  EXPECT_EQ(bosses[0]["skin"].text(), "BossDragon");
  EXPECT_LE(bosses[0]["startStamp"].integer(), clock_.nowSeconds());
  EXPECT_GT(bosses[0]["endStamp"].integer(), clock_.nowSeconds());
  // One second past the 120 that the attacker must rest. The fresh sign-in gives the same role a
  // session at the new time.
  clock_.advanceSeconds(121);
  Player again = signIn("veteran");
  enterRealm(again);
  ok(again, "boss.fight", {{"bossId", 1}});
}

// The last hit fells the boss: every attacker is paid by mail for its damage rank and the
// killer for the last hit; the next day's boss is a level stronger and whole again, and after a
// day nobody felled it, a level weaker.
TEST_F(ChallengeCommandsTest, AFelledBossPaysItsAttackersAndComesBackStronger) {
  const Player player = veteran();
  const Player other = seasoned("bea", "路人", 30);
  const int64_t full = ok(player, "boss.getInfo", {{"bossId", 1}})["boss"]["maxHp"].integer();
  ok(other, "boss.fight", {{"bossId", 1}});
  // Whatever the other dealt, the player's blow finds the boss at its last point of health.
  realm().transact([&](CommandContext& context) {
    // With 1 point left, any damage fells the boss. The added 1000000 keeps the other role first
    // in the ranking however hard the final blow lands, so the expected rewards do not depend on
    // the fight.
    context.store.prepare("UPDATE world_boss SET hp = 1").run();
    context.store.prepare("UPDATE boss_damage SET damage = damage + 1000000 WHERE guid = ?")
        .with(other.guid)
        .run();
  });
  const auto mails = [&](const Player& who) {
    return count(who, "SELECT COUNT(*) FROM mails WHERE guid = ?");
  };
  // Mail may have arrived before this fight, so only the increase is checked.
  const int64_t mine = mails(player);
  const int64_t theirs = mails(other);
  const Value blow = ok(player, "boss.fight", {{"bossId", 1}});
  EXPECT_EQ(blow["hp"].integer(), 0);
  refused(other, "boss.fight", {{"bossId", 1}}, Refusal::BossDown);
  EXPECT_EQ(mails(player), mine + 2) << "the second place's reward and the last hit's";
  EXPECT_EQ(mails(other), theirs + 1) << "the first place's reward";
  const auto rewards = [&](const Player& who) {
    std::vector<std::string> found;
    realm().transact([&](CommandContext& context) {
      auto st = context.store.prepare("SELECT reward FROM mails WHERE guid = ? ORDER BY id");
      st.with(who.guid);
      while (st.step()) found.push_back(st.text(0));
    });
    return found;
  };
  EXPECT_EQ(rewards(other).back(), "3 2 300,3 1 300000,1 2001 100");
  const std::vector<std::string> own = rewards(player);
  ASSERT_GE(own.size(), 2u);
  // Mails are read in the order they were written, and the ranking reward comes before the one for
  // the last hit. The killer's last two are therefore second place, then last hit.
  EXPECT_EQ(own[own.size() - 2], "3 2 200,3 1 250000,1 2001 80");
  EXPECT_EQ(own.back(), "3 2 100,3 1 100000");

  // Tomorrow: a level stronger, whole, and a fresh ranking.
  clock_.advanceSeconds(86400);
  Player tomorrow = signIn("veteran");
  enterRealm(tomorrow);
  const Value next = ok(tomorrow, "boss.getInfo", {{"bossId", 1}});
  EXPECT_GT(next["boss"]["maxHp"].integer(), full);
  EXPECT_EQ(next["boss"]["hp"].integer(), next["boss"]["maxHp"].integer());
  EXPECT_FALSE(next["my_info"].present());
  // Nobody fells it that day: the day after, it is back where it began.
  clock_.advanceSeconds(86400);
  Player later = signIn("veteran");
  enterRealm(later);
  // One level up after the kill and one down after the quiet day cancel out, so the health must
  // equal the first day's exactly.
  EXPECT_EQ(ok(later, "boss.getInfo", {{"bossId", 1}})["boss"]["maxHp"].integer(), full);
}

}  // namespace

}  // namespace hm::realm::test
