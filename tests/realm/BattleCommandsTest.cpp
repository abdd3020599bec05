// The battle family on the realm: the result of a fight the client decided is taken only for
// a fight the realm started and once; a win pays the loot and the experience and moves the
// point on, a loss pays nothing; a malformed result changes nothing; a decided fight's log
// replays only for the players who fought it.
#include <gtest/gtest.h>

#include "base/Json.h"
#include "realm/CommandContext.h"
#include "realm/FamilyFixture.h"
#include "realm/commands/BattleFights.h"
#include "tables/content/ContentTables.h"

namespace hm::realm::test {
namespace {

// Plants fights through BattleFights and reports their results with the client's commands,
// checking what is paid, which records move and what is refused. begin() stores a fight under a
// kind and a key, and the result command has to come from the same kind and name the same place to
// find it. A well-formed result uses the fight up, won or lost, while a malformed one leaves it
// waiting. What the fight was and what it pays come from the stored record; the request adds only
// the place, the win and the stars.
class BattleCommandsTest : public FamilyTest {
 protected:
  void SetUp() override { player_ = veteran(); }

  // The first dungeon with more than one stage: its region, point and stage list.
  struct Dungeon {
    // catalog and mapid together name the point and form its key; instance picks the dungeon's
    // stage list.
    int catalog = 0;
    int mapid = 0;
    int instance = 0;
  };
  // Searches the content tables instead of naming a fixed point, so the tests hold as long as some
  // dungeon has two stages or more.
  Dungeon dungeon() {
    const MapTables& maps = realm().content().tables().maps();
    for (const auto& region : maps.points()) {
      for (const MapPointRow& row : region) {
        const int instance = static_cast<int>(toInteger(row.effect));
        const auto* stages = maps.dungeon(instance);
        // The effect is a dungeon's id only on a Dungeon row, and the list may be null, so both
        // are checked before its size. With a single stage, winning stage 1 would open nothing
        // further.
        if (row.type == MapObjectType::Dungeon && stages && stages->size() > 1) {
          return {row.catalog, row.id, instance};
        }
      }
    }
    // Marks the test as failed but does not stop it; the caller goes on with zeros.
    ADD_FAILURE() << "no dungeon has stages";
    return {};
  }

  // A fight the realm handed out, with the veteran's heroes 1 and 2 attacking.
  void begin(FightKind kind, const std::string& key, const Value& extra = Value::record()) {
    // The base record pays 90 gold and two of item 2001. Hero 77 is not the veteran's and is there
    // to show that it gains no experience.
    Value record = *parseJson(
        R"({"attacks": {"type": 1, "list": [{"list": [{"id": 1}, {"id": 2}, {"id": 77}]}]},
            "defences": {"type": 2, "npc": []}, "loots": "3 1 90,1 2001 2",
            "hero_exp": 40, "role_exp": 10})");
    // A field in extra replaces one of the same name in the base record; others are added, such as
    // the dungeon's instance_id and ceng.
    for (const auto& [field, value] : extra.fields()) record.set(field, value);
    asRole(player_,
           [&](CommandContext& context) { BattleFights(context).begin(kind, key, record); });
  }

  Player player_;
};

TEST_F(BattleCommandsTest, AWonStagePaysItsLootAndExperienceOnceAndOpensTheNext) {
  const auto [catalog, mapid, instance] = dungeon();
  // The stage is stored with the fight as ceng and is not sent with the result, so the reply's
  // ceng of 1 comes from here.
  begin(FightKind::MapDungeon, pointKey(catalog, mapid),
        Value{{"instance_id", instance}, {"ceng", 1}});
  const int64_t gold = roleNumber(player_, "gold");
  const int64_t crystals = itemAmount(player_, 2001);
  const Value reply = ok(player_, "map.dungeons",
                         Value{{"catalog", catalog}, {"mapid", mapid}, {"win", 1}, {"star", 3}});
  EXPECT_EQ(reply["win"].integer(), 1);
  EXPECT_EQ(reply["bOne3"].integer(), 3);
  EXPECT_EQ(reply["ceng"].integer(), 1);
  EXPECT_EQ(reply["open"].integer(), 2) << "the next stage opens";
  EXPECT_EQ(reply["star"].text(), "0") << "the point's stars wait for its last stage";
  EXPECT_EQ(reply["inc_gold"].integer(), 90);
  EXPECT_EQ(roleNumber(player_, "gold"), gold + 90);
  EXPECT_EQ(itemAmount(player_, 2001), crystals + 2);
  // Only owned heroes gain; hero 2 (level 28, the team is 25) keeps less than a level.
  const Value& rows = reply["hero_exp_ret"]["list"];
  // Three attackers went in, and two rows come back because hero 77 is left out.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]["hero_id"].integer(), 1);
  EXPECT_EQ(rows[1]["hero_id"].integer(), 2);
  EXPECT_LE(rows[1]["addExp"].integer(), 40);
  // count() returns the first column of the row, so here it reads the stored open value and does
  // not count rows.
  EXPECT_EQ(count(player_, "SELECT open FROM map_points WHERE guid = ? AND map_id = " +
                               std::to_string(mapid) + " AND catalog = " + std::to_string(catalog)),
            2);

  // The same fight cannot pay twice.
  refused(player_, "map.dungeons",
          Value{{"catalog", catalog}, {"mapid", mapid}, {"win", 1}, {"star", 3}},
          Refusal::NoFightWaiting);
  // The loot was added once: the refused second report leaves the gold at 90 above the start.
  EXPECT_EQ(roleNumber(player_, "gold"), gold + 90);
}

TEST_F(BattleCommandsTest, TheLastStageGivesThePointItsStars) {
  const auto [catalog, mapid, instance] = dungeon();
  const auto* stages = realm().content().tables().maps().dungeon(instance);
  ASSERT_NE(stages, nullptr);
  const int last = static_cast<int>(stages->size());
  // Only the fight's record says this is the last stage; the earlier ones are not played first.
  begin(FightKind::MapDungeon, pointKey(catalog, mapid),
        Value{{"instance_id", instance}, {"ceng", last}});
  const Value reply = ok(player_, "map.dungeons",
                         Value{{"catalog", catalog}, {"mapid", mapid}, {"win", 1}, {"star", 2}});
  EXPECT_EQ(reply["star"].text(), "2");
  // A won stage 1 moves open to 2, but past the end it stops: with five stages it stays at 5 and
  // does not become 6.
  EXPECT_EQ(reply["open"].integer(), last) << "open stays at the stage count";
}

TEST_F(BattleCommandsTest, ALossPaysNothingAndMovesNothingButEndsTheFight) {
  const auto [catalog, mapid, instance] = dungeon();
  begin(FightKind::MapDungeon, pointKey(catalog, mapid),
        Value{{"instance_id", instance}, {"ceng", 1}});
  const int64_t gold = roleNumber(player_, "gold");
  const Value reply = ok(player_, "map.dungeons",
                         Value{{"catalog", catalog}, {"mapid", mapid}, {"win", 0}, {"star", 0}});
  EXPECT_EQ(reply["win"].integer(), 0);
  // After a loss the reward fields are missing from the reply, not sent as zero.
  EXPECT_FALSE(reply["inc_gold"].present());
  EXPECT_FALSE(reply["hero_exp_ret"].present());
  EXPECT_EQ(roleNumber(player_, "gold"), gold);
  // No point of this region may have been opened; a row with open at 0 would still be allowed.
  EXPECT_EQ(count(player_,
                  "SELECT COUNT(*) FROM map_points WHERE guid = ? AND open > 0 AND "
                  "catalog = " +
                      std::to_string(catalog)),
            0);
  // The loss has already used the fight up, so it cannot be reported again as a win.
  refused(player_, "map.dungeons",
          Value{{"catalog", catalog}, {"mapid", mapid}, {"win", 1}, {"star", 3}},
          Refusal::NoFightWaiting);
}

TEST_F(BattleCommandsTest, AMalformedResultIsRefusedAndTheFightStillWaits) {
  begin(FightKind::MapNpc, pointKey(1, 5));
  const int64_t gold = roleNumber(player_, "gold");
  // A win takes 1 to 3 stars and a loss exactly 0. The list breaks this in turn: a win without
  // stars, a loss with stars, a win of 2, four stars, text for a number, and both fields missing.
  for (const Value& bad : {Value{{"win", 1}, {"star", 0}}, Value{{"win", 0}, {"star", 2}},
                           Value{{"win", 2}, {"star", 1}}, Value{{"win", 1}, {"star", 4}},
                           Value{{"win", "yes"}, {"star", 1}}, Value::record()}) {
    // The list's elements are const, so the point is added to a copy.
    Value request = bad;
    request.set("catalog", 1);
    request.set("mapid", 5);
    refused(player_, "map.npc", request, Refusal::BadFightResult);
  }
  EXPECT_EQ(roleNumber(player_, "gold"), gold);
  // No fight waits at another point, and none for another kind of fight at this one.
  refused(player_, "map.npc", Value{{"catalog", 1}, {"mapid", 6}, {"win", 1}, {"star", 1}},
          Refusal::NoFightWaiting);
  // The point is the right one but the kind is not: a fight begun as MapNpc cannot be ended as a
  // recruit fight.
  refused(player_, "map.recruit_end", Value{{"catalog", 1}, {"mapid", 5}, {"win", 1}, {"star", 1}},
          Refusal::NoFightWaiting);
  const Value reply =
      ok(player_, "map.npc", Value{{"catalog", 1}, {"mapid", 5}, {"win", 1}, {"star", 2}});
  EXPECT_EQ(reply["open"].integer(), 1);
  EXPECT_EQ(reply["star"].text(), "2");
  // After six malformed results and two misplaced ones, the fight still pays its 90 gold, and
  // once.
  EXPECT_EQ(roleNumber(player_, "gold"), gold + 90);
}

TEST_F(BattleCommandsTest, DoorsChallengesAndEncountersKeepTheirOwnRecords) {
  // For a door the key is built from door_id and sort, in the places a map point gives to catalog
  // and mapid.
  begin(FightKind::TimeDoor, pointKey(2, 4));
  EXPECT_EQ(ok(player_, "door.combat_end",
               Value{{"door_id", 2}, {"sort", 4}, {"win", 1}, {"star", 3}})["timedoor"]
                .text(),
            "0 1")
      << "one won run of door 2 today";
  // The text holds one number for each door in order, so door 2 is the second. The stored value
  // must match the reply.
  EXPECT_EQ(roleText(player_, "timedoor"), "0 1");

  // Several stages share a challenge point, so the key also carries the stage, which is sort 2 in
  // the request.
  begin(FightKind::ChallengeNpc, pointKey(3, 9) + ":2");
  const Value stage = ok(player_, "challenge.fight_end",
                         Value{{"catalog", 3}, {"mapid", 9}, {"sort", 2}, {"win", 1}, {"star", 1}});
  // Stage 2 is the second of ten places; its 1 is the single star won.
  EXPECT_EQ(stage["star_str"].text(), "0 1 0 0 0 0 0 0 0 0");
  EXPECT_EQ(stage["data"].text(), "0 1 0 0 0 0 0 0 0 0") << "a won stage takes an attempt";
  EXPECT_EQ(stage["open"].integer(), 2) << "stages up to open + 1 are open: stage 3 now";

  begin(FightKind::MapRandom, pointKey(1, 2));
  const int64_t times = roleNumber(player_, "map_random_times");
  const Value encounter =
      ok(player_, "map.random_battle", Value{{"catalog", 1}, {"sort", 2}, {"win", 0}, {"star", 0}});
  // A lost encounter also counts towards the day's number, since the attempt itself is what is
  // recorded.
  EXPECT_EQ(encounter["map_random_times"].integer(), times + 1);
}

TEST_F(BattleCommandsTest, ALoggedFightReplaysOnlyForItsTwoSides) {
  const Player other = newRole("bea", "路人");
  int64_t id = 0;
  realm().transact([&](CommandContext& context) {
    // The log names the veteran and guid 999 as its two sides. The id is kept outside the lambda
    // for the replays below.
    id = BattleFights(context).log(LogKind::Arena, player_.guid, 999,
                                   Value{{"result", Value{{"win", 1}}}, {"log_reward", "3 4 12"}});
  });
  const Value replay = ok(player_, "arena.getLogResult", Value{{"id", id}});
  EXPECT_EQ(replay["result"]["win"].integer(), 1);
  EXPECT_EQ(replay["log_reward"].text(), "3 4 12");
  refused(other, "arena.getLogResult", Value{{"id", id}}, Refusal::UnknownFightLog);
  // The veteran did fight in this log, so the refusal comes from the kind alone: an Arena log is
  // not found through the hall's command.
  refused(player_, "hall.getLogResult", Value{{"id", id}}, Refusal::UnknownFightLog);
}

}  // namespace
}  // namespace hm::realm::test
