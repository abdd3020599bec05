// The world map: entering region 1 lays out its points, its characters are met, a dungeon's
// stage starts its fight for action points and the battle family takes its result, region 2
// waits for region 1 to be explored, and the chance encounters of walking.
#include <string>
#include <vector>

#include "base/Strings.h"
#include "realm/FamilyFixture.h"

namespace hm::realm::test {

namespace {

class MapCommandsTest : public FamilyTest {
 protected:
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
  EXPECT_EQ(ok(player, "map.getList")["list"].size(), 1u);

  // Region 2 opens once region 1 is explored.
  refused(player, "map.getInfo", {{"catalog", 2}}, Refusal::RegionLocked);
  refused(player, "map.to_end", {{"catalog", 1}, {"mapid", 2}}, Refusal::RegionLocked);
  refused(player, "map.getInfo", {{"catalog", 99}}, Refusal::UnknownRegion);
  EXPECT_EQ(ok(player, "map.getList")["list"].size(), 1u);

  ok(player, "map.dialogue_npc", {{"catalog", 1}, {"mapid", 8}});
  EXPECT_EQ(pointOf(player, 1, 8)["open"].integer(), 1);
  refused(player, "map.dialogue_npc", {{"catalog", 1}, {"mapid", 3}}, Refusal::UnknownPoint);
}

TEST_F(MapCommandsTest, AStageFightCostsActionPointsAndItsWinOpensTheNextStage) {
  const Player player = veteran();
  ok(player, "map.getInfo", {{"catalog", 1}});
  const int64_t points = roleNumber(player, "action_point");
  const Value fight = ok(player, "map.dungeons_start", {{"catalog", 1}, {"mapid", 3}});
  EXPECT_EQ(fight["action_point"].integer(), points - 6);
  EXPECT_EQ(fight["ceng"].integer(), 1);
  ASSERT_GE(fight["attacks"]["list"][0]["list"].size(), 1u) << "the veteran's line-up";
  EXPECT_GT(fight["attacks"]["list"][0]["list"][0]["attribute_list"].size(), 1u);
  ASSERT_GE(fight["defences"]["npc"].size(), 1u) << "the stage's waves";

  const Value won =
      ok(player, "map.dungeons", {{"catalog", 1}, {"mapid", 3}, {"win", 1}, {"star", 3}});
  EXPECT_EQ(won["win"].integer(), 1);
  EXPECT_GT(won["inc_gold"].integer(), 0);
  EXPECT_GE(pointOf(player, 1, 3)["open"].integer(), 1);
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
    EXPECT_FALSE(pass["inc_item"].text().empty() && pass["inc_equip"].text().empty())
        << "a pass that brought nothing";
    if (!pass["inc_item"].text().empty()) items.push_back(pass["inc_item"].text());
    if (!pass["inc_equip"].text().empty()) equips.push_back(pass["inc_equip"].text());
  }
  EXPECT_EQ(join(items, ","), swept["inc_item"].text());
  EXPECT_EQ(join(equips, ":"), swept["inc_equip"].text());
}

TEST_F(MapCommandsTest, WalkingMeetsEncountersThatEndOnce) {
  const Player player = veteran();
  ok(player, "map.getInfo", {{"catalog", 1}});
  refused(player, "map.random_mineral", {{"catalog", 1}, {"sort", 1}}, Refusal::NoEncounter);
  for (int i = 0; i < 12; ++i) {
    const Value met = ok(player, "map.random_event", {{"catalog", 1}});
    ASSERT_GE(met["type"].integer(), 1);
    ASSERT_LE(met["type"].integer(), 4);
    if (met["type"].integer() != 2) continue;
    const int64_t before = roleNumber(player, "map_random_times");
    const Value cut = ok(player, "map.random_mineral", {{"catalog", 1}, {"sort", 1}});
    EXPECT_EQ(cut["map_random_times"].integer(), before + 1);
    refused(player, "map.random_mineral", {{"catalog", 1}, {"sort", 1}}, Refusal::NoEncounter);
    return;
  }
  ADD_FAILURE() << "twelve walks met no mine";
}

}  // namespace

}  // namespace hm::realm::test
