/*
 * Loads the map and encounter tables from the content folders and pins down both single rows and
 * the links between them. Conditions and effects are texts holding numbers, so several tests parse
 * them and follow the result to another row: a region's condition to a map point, and that point's
 * effect to a dungeon group. Each test loads its own tables and stops at once if that fails.
 * Checks that only make sense for some rows also count what they met, so they cannot pass by
 * matching nothing.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tables/content/ContentTestFolders.h"
#include "tables/content/EncounterTables.h"
#include "tables/content/MapTables.h"

namespace hm {
namespace {

using test::contentFolders;

TEST(MapTables, RegionsOpenInTurn) {
  const auto maps = MapTables::load(contentFolders());
  ASSERT_TRUE(maps.ok()) << maps.error();
  const struct {
    int catalog;
    const char* condition;
    int level, fee;
  } regions[] = {{1, "", 10, 5},         {2, "4 1", 10, 5},        {3, "4 2", 20, 5},
                 {4, "6 3 35", 30, 10},  {12, "6 11 43", 80, 40},  {14, "6 13 13", 90, 50},
                 {22, "3 130", 130, 90}, {24, "6 23 13", 140, 100}};
  // The label r.catalog on each expectation tells which sampled region differs, since all of them
  // share the same lines.
  for (const auto& r : regions) {
    const MapCatalogRow* row = maps->region(r.catalog);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->condition, r.condition) << r.catalog;
    EXPECT_EQ(row->auction_equip_level, r.level) << r.catalog;
    EXPECT_EQ(row->auction_fee, r.fee) << r.catalog;
    EXPECT_EQ(row->auction_fee_Per, 10);
  }
  EXPECT_EQ(maps->region(25), nullptr);
  // A region gate names a single-level dungeon of the region before, so "opened" means cleared.
  for (const auto& region : maps->regions()) {
    // A backward search from position 0 can match only at the start, so this is a prefix test. It
    // passes over conditions such as "4 1" and "3 130", and the empty one of region 1.
    if (region.condition.rfind("6 ", 0) != 0) continue;
    int from = 0, point = 0;
    // The result is the number of values read, so 2 means both were there. For region 4, "6 3 35"
    // gives region 3 and point 35.
    ASSERT_EQ(std::sscanf(region.condition.c_str(), "6 %d %d", &from, &point), 2);
    const MapPointRow* gate = maps->point(from, point);
    ASSERT_NE(gate, nullptr) << region.condition;
    // The type is settled before effect is used, because the next line reads effect as the number
    // of a dungeon group.
    ASSERT_EQ(gate->type, MapObjectType::Dungeon) << region.condition;
    EXPECT_EQ(maps->dungeon(std::stoi(gate->effect))->size(), 1u) << region.condition;
  }
  for (int catalog : {8, 11, 13, 22})
    EXPECT_EQ(maps->point(catalog, 10)->type, MapObjectType::Arena);
}

TEST(MapTables, RegionOneIsTheTutorialsVillage) {
  const auto maps = MapTables::load(contentFolders());
  ASSERT_TRUE(maps.ok()) << maps.error();
  ASSERT_EQ(maps->pointsOf(1)->size(), 28u);
  EXPECT_EQ(maps->point(1, 1)->type, MapObjectType::Start);
  EXPECT_EQ(maps->point(1, 2)->type, MapObjectType::Exit);
  EXPECT_EQ(maps->point(1, 2)->effect, "2");
  EXPECT_EQ(maps->point(1, 2)->condition, "4 1");
  const int dungeonIndex[] = {1, 2, 3, 5, 7};
  for (int id = 3; id <= 7; ++id) {
    EXPECT_EQ(maps->point(1, id)->type, MapObjectType::Dungeon);
    // Points 3 to 7 lead to dungeon groups 1 to 5 in order: point 3 has effect "1" and point 7 has
    // "5".
    EXPECT_EQ(maps->point(1, id)->effect, std::to_string(id - 2));
    // The dungeons leave out indexes 4 and 6, which points 8 and 9 hold below; together the seven
    // points use 1 to 7 once each.
    EXPECT_EQ(maps->point(1, id)->index, dungeonIndex[id - 3]);
  }
  EXPECT_EQ(maps->point(1, 8)->type, MapObjectType::StoryNpc);
  EXPECT_EQ(maps->point(1, 8)->index, 4);
  EXPECT_EQ(maps->point(1, 9)->effect, "2");
  EXPECT_EQ(maps->point(1, 9)->index, 6);
  for (int id = 10; id <= 24; ++id) EXPECT_EQ(maps->point(1, id)->type, MapObjectType::RandomEvent);
  for (int id = 25; id <= 28; ++id) {
    EXPECT_EQ(maps->point(1, id)->type, MapObjectType::BubbleNpc);
    // The effects run from "3" at point 25 to "6" at point 28, the same numbers as the npc rows
    // looped over further down.
    EXPECT_EQ(maps->point(1, id)->effect, std::to_string(id - 22));
  }
  // The first three dungeons: one level each, levels 1 to 3, six action points.
  const struct {
    int background, level;
    const char *loots, *npc;
  } groups[] = {{1, 1, "1 1011,4 13,4 15", "42 48,54 42"},
                {1, 2, "1 1041,4 14,4 16", "96 102,108 96"},
                {3, 3, "1 1031,4 15,4 17", "150 156,162 162"}};
  // Dungeon groups count from 1 and the array from 0, hence g - 1 in the lookups.
  for (int g = 1; g <= 3; ++g) {
    ASSERT_EQ(maps->dungeon(g)->size(), 1u);
    const DungeonLevelRow* level = maps->dungeonLevel(g, 1);
    EXPECT_EQ(level->action_point, 6);
    EXPECT_EQ(level->background, groups[g - 1].background);
    EXPECT_EQ(level->level, groups[g - 1].level);
    EXPECT_EQ(level->show_loots, groups[g - 1].loots);
    EXPECT_EQ(level->show_npc, groups[g - 1].npc);
    // This has to be an assert, since the lines after it index the first wave.
    ASSERT_EQ(level->waves.size(), 1u);
    EXPECT_EQ(level->waves[0].wave, 1);
    EXPECT_EQ(level->waves[0].list.back().eventName, "BATTLE_VIEW_RESUME");
  }
  // ADungeonOfSeveralLevelsTellsEachPart lists part names for at most three levels, so a longer
  // dungeon needs an entry there as well.
  for (const auto& group : maps->dungeons()) EXPECT_LE(group.size(), 3u);
  // A fight's lines end by closing their overlay and letting the paused fight go on: a line
  // left standing holds every touch, and a fight left paused never walks its winners to
  // their places, after which the result window opens.
  for (const auto& group : maps->dungeons()) {
    for (const DungeonLevelRow& level : group) {
      std::vector<const GuideSteps*> lines;
      // The loop takes each wave by reference, so the stored address points into the loaded tables
      // and not at a copy that ends with the iteration.
      for (const auto& wave : level.waves) lines.push_back(&wave.list);
      // A level may have no closing lines, and back() on an empty list is undefined, so an empty
      // endBattle is left out. Wave lists go in unchecked and must hold at least one step.
      if (!level.endBattle.empty()) lines.push_back(&level.endBattle);
      for (const GuideSteps* steps : lines) {
        EXPECT_TRUE(steps->back().close) << level.name;
        EXPECT_EQ(steps->back().eventName, "BATTLE_VIEW_RESUME") << level.name;
      }
    }
  }
  // The NPCs of the village.
  EXPECT_EQ(maps->npc(1)->condition, "5 1 7");
  EXPECT_EQ(maps->npc(1)->dialogue[0], "1");
  EXPECT_EQ(maps->npc(1)->dialogue[1], "2");
  EXPECT_EQ(maps->npc(2)->dialogue[0], "3");
  EXPECT_EQ(maps->npc(7)->dialogue[0], "5");
  EXPECT_EQ(maps->npc(7)->dialogue[1], "6");
  for (int id = 3; id <= 6; ++id) {
    EXPECT_EQ(maps->npc(id)->condition, "3 999");
    EXPECT_FALSE(maps->npc(id)->dialogue[2].empty());
  }
  // Recruit chain 1: hero 15 in four steps, each gift one item 4003.
  const char* rewards[] = {"1 15 5", "1 15 10", "1 15 20", "2 15 1"};
  ASSERT_EQ(maps->recruits()[0].size(), 4u);
  for (int step = 1; step <= 4; ++step) {
    const RecruitStepRow* row = maps->recruitStep(1, step);
    EXPECT_EQ(row->hero, 15);
    EXPECT_EQ(row->req_items, "1 4003 1");
    EXPECT_EQ(row->reward, rewards[step - 1]);
    EXPECT_EQ(row->prestige_min, 30);
    // The upper bound grows by 50 a step, giving 50, 100, 150 and 200, while the lower one stays
    // at 30.
    EXPECT_EQ(row->prestige_max, 50 * step) << "the prestige one hand-in brings";
  }
}

TEST(MapTables, EachStageIsFoughtWhereItsPlaceIs) {
  const auto maps = MapTables::load(contentFolders());
  ASSERT_TRUE(maps.ok()) << maps.error();
  // The values must equal the background numbers in the dungeon rows, so the order matters:
  // counting from 1, Forest is 3 and Swamp is 8. A new backdrop goes where its number falls.
  enum Backdrop { Village = 1, Cave, Forest, Highland, Hall, Lake, Desert, Swamp };
  const struct {
    const char* place;
    int backdrop;
  } places[] = {{"废弃谷仓", Village}, {"缠根古树", Forest},  {"月光泉", Lake},
                {"水晶溶洞", Cave},    {"银溪浅滩", Lake},    {"冰封大厅", Hall},
                {"金色麦浪", Village}, {"龙王的洞窟", Cave},  {"烈日沙丘", Desert},
                {"泥泞小道", Swamp},   {"碎石峭壁", Highland}};
  for (const auto& p : places) {
    bool found = false;
    for (const auto& group : maps->dungeons()) {
      for (const DungeonLevelRow& level : group) {
        // Only the start of the name is compared, so one entry covers every level whose name
        // begins with that place, whatever follows it.
        if (level.name.rfind(p.place, 0) != 0) continue;
        found = true;
        EXPECT_EQ(level.background, p.backdrop) << level.name;
      }
    }
    // A place that no level name begins with any more fails here instead of going unchecked.
    EXPECT_TRUE(found) << p.place;
  }
}

// The dialog of a dungeon shows its point's words for each of its levels: a dungeon of several
// levels names each part and what leads it, so that its outskirts and its depths are told apart.
TEST(MapTables, ADungeonOfSeveralLevelsTellsEachPart) {
  const auto maps = MapTables::load(contentFolders());
  ASSERT_TRUE(maps.ok()) << maps.error();
  // Indexed by the number of levels: entry 2 serves dungeons of two levels and entry 3 those of
  // three. The first two are empty and only keep the index direct.
  const std::vector<std::vector<std::string>> parts = {
      {}, {}, {"上段", "下段"}, {"外围", "深处", "核心"}};
  int told = 0;
  for (const auto& region : maps->points()) {
    for (const MapPointRow& point : region) {
      if (point.type != MapObjectType::Dungeon) continue;
      const auto* levels = maps->dungeon(std::atoi(point.effect.c_str()));
      // Besides dropping single-level dungeons, this keeps the index into parts within its four
      // entries.
      if (!levels || levels->size() < 2 || levels->size() > 3) continue;
      ++told;
      std::string::size_type from = 0;
      for (const std::string& part : parts[levels->size()]) {
        // Searching from the last hit makes the order count: a description that tells "深处：" before
        // "外围：" fails. After a miss the start stays where it was, so the remaining parts are still
        // looked for and each missing one is reported.
        const auto at = point.desc.find(part + "：", from);
        EXPECT_NE(at, std::string::npos) << point.name << " does not tell its " << part;
        if (at != std::string::npos) from = at;
      }
    }
  }
  EXPECT_GT(told, 20);
}

TEST(MapTables, NamesPointsByEffectAndType) {
  const auto maps = MapTables::load(contentFolders());
  ASSERT_TRUE(maps.ok()) << maps.error();
  // The two 3s differ: the first is the type being searched for, the second the id of a point in
  // region 1, which is a dungeon with effect "1".
  EXPECT_EQ(maps->getNameByData("1", 3), maps->point(1, 3)->name);
  // A dungeon group far from region 1 names its one point, whatever region it lies in.
  const MapPointRow* gate = maps->point(13, 13);
  EXPECT_EQ(maps->getNameByData(gate->effect, 3), gate->name);
  // An unknown effect and an unknown type both give an empty name, not an error.
  EXPECT_EQ(maps->getNameByData("9999", 3), "");
  EXPECT_EQ(maps->getNameByData("1", 42), "");
}

TEST(EncounterTables, StoriesConversationsAndEncounters) {
  const auto tables = EncounterTables::load(contentFolders());
  ASSERT_TRUE(tables.ok()) << tables.error();
  ASSERT_NE(tables->regionStory(1), nullptr);
  EXPECT_EQ(tables->regionStory(1)->size(), 7u);
  EXPECT_EQ(tables->regionStory(2)->size(), 6u);
  for (const auto& step : *tables->regionStory(1)) {
    // The dialogue is dereferenced right after, so a step without one has to end the test here.
    ASSERT_TRUE(step.dialogue);
    EXPECT_TRUE(step.dialogue->touch);
    EXPECT_EQ(step.dialogue->hero.dir, 1);
  }
  int withStory = 0;
  // The comparison adds 1 for a region with a story and 0 for one without, so the sum is the
  // number of regions that have one.
  for (int c = 1; c <= 24; ++c) withStory += tables->regionStory(c) != nullptr;
  EXPECT_GE(withStory, 18);
  EXPECT_LT(withStory, 24);  // some regions open without a story
  EXPECT_EQ(tables->conversation(1)->size(), 5u);
  EXPECT_EQ(tables->conversation(2)->size(), 2u);
  EXPECT_EQ(tables->conversation(3)->size(), 4u);
  // Sequence 1 alternates between the NPC on the right and a party member on the left.
  for (size_t i = 0; i < tables->conversation(1)->size(); ++i)
    EXPECT_EQ((*tables->conversation(1))[i].dialogue->hero.dir, i % 2 == 0 ? 2 : 1);
  EXPECT_EQ(tables->conversation(9999), nullptr);

  for (int id = 1; id <= 15; ++id) {
    const RandomBattleRow* battle = tables->battle(id);
    ASSERT_NE(battle, nullptr);
    EXPECT_GE(battle->level, 1);
    EXPECT_LE(battle->level, 6);
    EXPECT_EQ(battle->action_point, 6);
    // Position 0 means the text starts this way; without a match rfind gives npos, which also
    // fails. The space after the last 4 makes it the whole number, so an entry starting with 40
    // would not pass.
    EXPECT_EQ(battle->show_loots.rfind("1 4004,4 ", 0), 0u) << battle->show_loots;
  }
  ASSERT_EQ(tables->bonuses().size(), 25u);
  const struct {
    int id, catalog, type;
    const char *effect, *desc;
  } bonuses[] = {{1, 1, 0, "0", "无效果"},         {2, 1, 1, "20", "战队经验+20%"},
                 {10, 2, 1, "40", "战队经验+40%"}, {14, 2, 5, "3", "体力+3"},
                 {18, 3, 1, "60", "战队经验+60%"}, {20, 3, 3, "60", "金币+60%"},
                 {21, 3, 4, "150", "道具+150%"},   {22, 3, 5, "5", "体力+5"},
                 {25, 3, 6, "6", "钻石+6"}};
  for (const auto& b : bonuses) {
    const RandomRewardRow* row = tables->bonus(b.id);
    EXPECT_EQ(row->catalog, b.catalog) << b.id;
    EXPECT_EQ(row->type, b.type) << b.id;
    EXPECT_EQ(row->effect, b.effect) << b.id;
    EXPECT_EQ(row->desc, b.desc) << b.id;
  }
  // Every bonus names its own amount.
  for (const auto& b : tables->bonuses())
    if (b.type) {
      // The effect is searched for as text: "20" is found in "战队经验+20%". Rows of type 0, such as
      // the first with "无效果", have no amount to name and are skipped.
      EXPECT_NE(b.desc.find(b.effect), std::string::npos) << b.id;
    }
}

}  // namespace
}  // namespace hm
