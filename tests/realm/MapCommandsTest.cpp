// The world map: entering region 1 lays out its points, its characters are met, a dungeon's
// stage starts its fight for action points and the battle family takes its result, region 2
// waits for region 1 to be explored, and the chance encounters of walking.
#include <string>
#include <vector>

#include "base/Strings.h"
#include "realm/CommandContext.h"
#include "realm/FamilyFixture.h"
#include "realm/RealmContent.h"
#include "realm/Statement.h"
#include "support/StoreWrite.h"
#include "tables/content/ContentTables.h"

namespace hm::realm::test {

namespace {

// Plays the world map against the stored map_points rows, which map.getInfo lays out when a region
// is entered and map.getList reads back. Entering therefore comes first in the tests: the helpers
// explore and holdEvent update existing rows, and without a region laid out they would change
// nothing. They stand in for long play, by clearing a region's dungeons or fixing the event at a
// point. Fights and previews are both turned into one line of hero ids, so that a test can compare
// them as text.
class MapCommandsTest : public FamilyTest {
 protected:
  // Asks for the list anew on each call, so it shows the state after the latest command. An empty
  // Value comes back when the region is not held or has no such point.
  Value pointOf(const Player& player, int64_t catalog, int64_t mapid) {
    const Value list = ok(player, "map.getList")["list"];
    for (const Value& region : list.items()) {
      if (region["catalog"].integer() != catalog) continue;
      for (const Value& point : region["item_list"].items()) {
        if (point["map_id"].integer() == mapid) return point;
      }
    }
    return Value();
  }
  // Every dungeon of a held region cleared with stars, as exploring it leaves it.
  void explore(const Player& player, int64_t catalog) {
    // Touches type 3 points, the dungeons, and leaves characters and events as they are. This is
    // what makes the next region open and a region's recruit trial start.
    hm::test::writeStore(
        realm(),
        "UPDATE map_points SET open = 4, star = '3' WHERE guid = ? AND catalog = ? AND type = 3",
        player.guid, catalog);
  }
  // Replaces whatever event the layout put at the point, so that a test knows which fight to
  // expect. The event id is stored as text.
  void holdEvent(const Player& player, int64_t catalog, int64_t mapid, int64_t event) {
    hm::test::writeStore(
        realm(), "UPDATE map_points SET data = ? WHERE guid = ? AND catalog = ? AND map_id = ?",
        std::to_string(event), player.guid, catalog, mapid);
  }
  // The enemies of a fight, wave after wave, as hero ids.
  static std::string enemiesOf(const Value& fight) {
    std::vector<std::string> ids;
    for (const Value& wave : fight["defences"]["npc"].items()) {
      for (const Value& unit : wave["list"].items())
        ids.push_back(std::to_string(unit["id"].integer()));
    }
    // The breaks between waves are lost on purpose: waves of 409 411 and 412 give "409 411 412",
    // the same form shownUnits returns.
    return join(ids, " ");
  }
  // The heroes a stage's enemy preview stands for.
  std::string shownUnits(std::string_view shownNpcs) {
    std::vector<std::string> ids;
    realm().transact([&](CommandContext& context) {
      // Commas part the groups and blanks the ids within one, so "7 8,9" yields three units in
      // that order.
      for (const std::string& group : split(shownNpcs, ',')) {
        for (const std::string& npc : splitWords(group)) {
          const int id = static_cast<int>(toInteger(npc, 0));
          // A preview names npcs while a fight lists heroes, so each id is translated. An npc
          // without a hero becomes 0 and stays in the line, where it shows up as a mismatch
          // instead of vanishing.
          ids.push_back(std::to_string(context.content().npcHero(id).value_or(0)));
        }
      }
    });
    return join(ids, " ");
  }
};

TEST_F(MapCommandsTest, EnteringARegionLaysOutItsPointsOnce) {
  const Player player = newRole();
  const Value entered = ok(player, "map.getInfo", {{"catalog", 1}});
  const Value& info = entered["info"];
  EXPECT_EQ(info["catalog"].integer(), 1);
  EXPECT_EQ(info["name"].text(), "晨风村");
  ASSERT_GE(info["item_list"].size(), 10u);
  EXPECT_EQ(pointOf(player, 1, 3)["type"].integer(), 3) << "a dungeon";
  EXPECT_FALSE(pointOf(player, 1, 10)["data"].text().empty()) << "an event for every event point";

  ok(player, "map.update", {{"catalog", 1}, {"way_point", 345}});
  EXPECT_EQ(ok(player, "map.getInfo", {{"catalog", 1}})["info"]["map_point"].integer(), 345);
  // A save that names no cell keeps the saved one.
  ok(player, "map.update", {{"catalog", 1}, {"way_point", 0}});
  EXPECT_EQ(ok(player, "map.getInfo", {{"catalog", 1}})["info"]["map_point"].integer(), 345);
  // Region 1 was entered three times by now and is still listed once.
  EXPECT_EQ(ok(player, "map.getList")["list"].size(), 1u);

  // Region 2 opens once region 1 is explored.
  refused(player, "map.getInfo", {{"catalog", 2}}, Refusal::RegionLocked);
  // This asks for a point inside region 1, which is held, and still meets the lock: the region is
  // not explored yet.
  refused(player, "map.to_end", {{"catalog", 1}, {"mapid", 2}}, Refusal::RegionLocked);
  // A region the content does not have gets its own refusal, apart from one that is merely locked.
  refused(player, "map.getInfo", {{"catalog", 99}}, Refusal::UnknownRegion);
  // The refused entries left no half-made region behind.
  EXPECT_EQ(ok(player, "map.getList")["list"].size(), 1u);

  ok(player, "map.dialogue_npc", {{"catalog", 1}, {"mapid", 8}});
  EXPECT_EQ(pointOf(player, 1, 8)["open"].integer(), 1);
  // Point 3 exists, but it is a dungeon; for a dialogue it counts as unknown.
  refused(player, "map.dialogue_npc", {{"catalog", 1}, {"mapid", 3}}, Refusal::UnknownPoint);
}

TEST_F(MapCommandsTest, AStageFightCostsActionPointsAndItsWinOpensTheNextStage) {
  const Player player = veteran();
  ok(player, "map.getInfo", {{"catalog", 1}});
  const int64_t points = roleNumber(player, "action_point");
  const Value fight = ok(player, "map.dungeons_start", {{"catalog", 1}, {"mapid", 3}});
  // The stage costs 6 points, taken at the start and not when the result comes in: 60 would leave
  // 54.
  EXPECT_EQ(fight["action_point"].integer(), points - 6);
  EXPECT_EQ(fight["ceng"].integer(), 1);
  EXPECT_EQ(fight["background"].integer(), 1) << "the stage's backdrop: the village fields";
  ASSERT_GE(fight["attacks"]["list"][0]["list"].size(), 1u) << "the veteran's line-up";
  EXPECT_GT(fight["attacks"]["list"][0]["list"][0]["attribute_list"].size(), 1u);
  ASSERT_GE(fight["defences"]["npc"].size(), 1u) << "the stage's waves";

  // The result is reported by the caller, win and stars included, and is taken because
  // map.dungeons_start left a fight waiting.
  const Value won =
      ok(player, "map.dungeons", {{"catalog", 1}, {"mapid", 3}, {"win", 1}, {"star", 3}});
  EXPECT_EQ(won["win"].integer(), 1);
  EXPECT_GT(won["inc_gold"].integer(), 0);
  EXPECT_GE(pointOf(player, 1, 3)["open"].integer(), 1);
  // The first report used up the waiting fight, so the same win cannot be paid twice.
  refused(player, "map.dungeons", {{"catalog", 1}, {"mapid", 3}, {"win", 1}, {"star", 3}},
          Refusal::NoFightWaiting);

  // Without the points for it, no fight starts and none is spent.
  setRoleNumber(player, "action_point", 2);
  refused(player, "map.dungeons_start", {{"catalog", 1}, {"mapid", 4}},
          Refusal::NotEnoughActionPoints);
  EXPECT_EQ(roleNumber(player, "action_point"), 2);
}

// The sweep report shows pass by pass what each brought: every pass names its own gains,
// and the passes together are what the reply pays.
TEST_F(MapCommandsTest, EachSweepPassReportsTheLootItBrought) {
  const Player player = veteran();
  ok(player, "map.getInfo", {{"catalog", 1}});
  ok(player, "map.dungeons_start", {{"catalog", 1}, {"mapid", 3}});
  ok(player, "map.dungeons", {{"catalog", 1}, {"mapid", 3}, {"win", 1}, {"star", 3}});
  const Value swept =
      ok(player, "map.sweep_dungeons", {{"catalog", 1}, {"mapid", 3}, {"times", 5}});
  ASSERT_EQ(swept["loot_list"].size(), 5u);
  std::vector<std::string> items, equips;
  for (const Value& pass : swept["loot_list"].items()) {
    EXPECT_GT(pass["inc_gold"].integer(), 0);
    // A pass may bring items without equipment or the reverse; just both missing at once is a
    // failure.
    EXPECT_FALSE(pass["inc_item"].text().empty() && pass["inc_equip"].text().empty())
        << "a pass that brought nothing";
    // Empty texts are left out because join would still set a separator for them: "a", "" and "b"
    // would give "a,,b".
    if (!pass["inc_item"].text().empty()) items.push_back(pass["inc_item"].text());
    if (!pass["inc_equip"].text().empty()) equips.push_back(pass["inc_equip"].text());
  }
  // The reply strings the passes together in order and does not add up equal items. Items are
  // parted by commas, equipment by colons.
  EXPECT_EQ(join(items, ","), swept["inc_item"].text());
  EXPECT_EQ(join(equips, ":"), swept["inc_equip"].text());
}

TEST_F(MapCommandsTest, WalkingMeetsEncountersThatEndOnce) {
  const Player player = veteran();
  ok(player, "map.getInfo", {{"catalog", 1}});
  // No walk has met anything yet, so there is no mine to work.
  refused(player, "map.random_mineral", {{"catalog", 1}, {"sort", 1}}, Refusal::NoEncounter);
  // What a walk meets is drawn by chance, and random_mineral needs a mine, type 2. The loop walks
  // until one turns up, passing over other types, and ends the test there.
  for (int i = 0; i < 12; ++i) {
    const Value met = ok(player, "map.random_event", {{"catalog", 1}});
    ASSERT_GE(met["type"].integer(), 1);
    ASSERT_LE(met["type"].integer(), 4);
    if (met["type"].integer() != 2) continue;
    // Read after the meeting, so the rise by one below belongs to working the mine and not to the
    // walk.
    const int64_t before = roleNumber(player, "map_random_times");
    const Value cut = ok(player, "map.random_mineral", {{"catalog", 1}, {"sort", 1}});
    EXPECT_EQ(cut["map_random_times"].integer(), before + 1);
    // Working the mine ended the encounter; a second go needs a new one.
    refused(player, "map.random_mineral", {{"catalog", 1}, {"sort", 1}}, Refusal::NoEncounter);
    return;
  }
  ADD_FAILURE() << "twelve walks met no mine";
}

// A random battle met on a region's walks is one of that region's own encounters.
TEST_F(MapCommandsTest, RandomBattlesAreTheRegionsOwn) {
  const Player player = veteran();
  ok(player, "map.getInfo", {{"catalog", 1}});
  // Region 1 has to be laid out before this and cleared before region 2 is asked for, or
  // map.getInfo below is refused.
  explore(player, 1);
  ok(player, "map.getInfo", {{"catalog", 2}});
  const EncounterTables& encounters = realm().content().tables().encounters();
  for (const int64_t catalog : {1, 2}) {
    int battles = 0;
    // Stops at six battles or forty walks, whichever is first: several samples when luck allows,
    // and a bounded run when it does not.
    for (int i = 0; i < 40 && battles < 6; ++i) {
      const Value met = ok(player, "map.random_event", {{"catalog", catalog}});
      if (met["type"].integer() != 1) continue;
      ++battles;
      const RandomBattleRow* row =
          encounters.battle(static_cast<int>(met["info"]["random_id"].integer()));
      ASSERT_NE(row, nullptr);
      // The row's own region is compared with the one walked in, so a battle borrowed from the
      // other region fails here.
      EXPECT_EQ(row->catalog, catalog) << row->desc;
    }
    // Without this, a region that never gave a battle would pass with nothing checked.
    EXPECT_GT(battles, 0) << "forty walks in region " << catalog << " met no battle";
  }
}

// A wandering creature's fight leads with the creature the map draws for it: region 1's
// first battle event is an archmage, its second a skeleton.
TEST_F(MapCommandsTest, AWanderingCreatureLeadsItsOwnFight) {
  const Player player = veteran();
  ok(player, "map.getInfo", {{"catalog", 1}});
  std::vector<int64_t> events;
  const Value regions = ok(player, "map.getList")["list"];
  for (const Value& point : regions[0]["item_list"].items()) {
    // Type 4 marks the points that hold events. Just region 1 has been entered, so regions[0] is
    // that region.
    if (point["type"].integer() == 4) events.push_back(point["map_id"].integer());
  }
  ASSERT_GE(events.size(), 2u);
  struct Case {
    int64_t event;
    std::string figure;
    std::string lead;
  };
  for (const Case& c : {Case{1, "archmage", "409"}, Case{7, "skeleton", "411"}}) {
    // Each case gets a point of its own, so the first fight cannot affect the second: event 1 goes
    // to the first event point, event 7 to the second.
    const int64_t mapid = events[c.event == 1 ? 0 : 1];
    holdEvent(player, 1, mapid, c.event);
    // Checks the content before the fight, so a changed event table is told apart from a wrong
    // line-up. A failed ASSERT leaves just this lambda, and the test goes on to the fight.
    realm().transact([&](CommandContext& context) {
      const MapRandomRow* row =
          context.content().tables().maps().randomEvent(1, static_cast<int>(c.event));
      ASSERT_NE(row, nullptr);
      EXPECT_EQ(row->skeleton, c.figure);
    });
    const Value fight = ok(player, "map.npc_start", {{"catalog", 1}, {"mapid", mapid}});
    const std::vector<std::string> enemies = splitWords(enemiesOf(fight));
    // Also guards front() below, which must not be called on an empty list.
    ASSERT_EQ(enemies.size(), 3u) << enemiesOf(fight);
    EXPECT_EQ(enemies.front(), c.lead) << "event " << c.event << " at point " << mapid;
  }
}

// A recruit's trial fields the enemies its dialog shows, once the region is explored.
TEST_F(MapCommandsTest, ARecruitsTrialFieldsTheEnemiesItsDialogShows) {
  const Player player = veteran();
  // Regions open one after another, so each is entered and then cleared before the next. Region 3
  // stays uncleared, because the trial must first be refused.
  for (int64_t catalog = 1; catalog <= 3; ++catalog) {
    ok(player, "map.getInfo", {{"catalog", catalog}});
    if (catalog < 3) explore(player, catalog);
  }
  int64_t trial = 0;
  std::string shown;
  realm().transact([&](CommandContext& context) {
    const MapTables& maps = context.content().tables().maps();
    for (const MapPointRow& point : *maps.pointsOf(3)) {
      if (point.type != MapObjectType::Recruit) continue;
      trial = point.id;
      // The first field of the point's condition is the id of the trial's dungeon: "12,3" would
      // lead to dungeon 12. The preview is then taken from that dungeon's first stage.
      const auto stages =
          maps.dungeon(static_cast<int>(toInteger(split(point.condition, ',').front(), 0)));
      ASSERT_NE(stages, nullptr);
      shown = stages->front().show_npc;
    }
  });
  // Zero is the starting value, so it means that no recruit point was found.
  ASSERT_GT(trial, 0) << "region 3 recruits through a trial";
  refused(player, "map.recruit_start", {{"catalog", 3}, {"mapid", trial}}, Refusal::RegionLocked);
  explore(player, 3);
  const Value fight = ok(player, "map.recruit_start", {{"catalog", 3}, {"mapid", trial}});
  // Compares order as well as members: the same enemies in another order would fail.
  EXPECT_EQ(enemiesOf(fight), shownUnits(shown));
}

}  // namespace

}  // namespace hm::realm::test
