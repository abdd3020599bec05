// The texts the map screens build: the world overview's boss label (the time to the boss's
// waking, then to its leaving, each after its own heading, and nothing once it has gone) and
// the stage dialog's hint to a young team.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/frame/TextTables.h"
#include "app/views/map/MainMapView.h"
#include "app/views/map/MapDungeonView.h"
#include "base/SearchPaths.h"

namespace hm {
namespace {

class MapTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    SearchPaths paths;
    paths.setRoots({std::filesystem::path(HM_SOURCE_DIR) / "languages/zh_CN"});
    ASSERT_TRUE(texts.load(paths));
  }
  TextTables texts;
};

TEST_F(MapTexts, TheBossLabelCountsToItsWakingThenToItsLeaving) {
  const std::string waking = texts.msg("BOSS_START_TIME");
  const std::string leaving = texts.msg("BOSS_END_TIME");
  ASSERT_FALSE(waking.empty());
  ASSERT_NE(waking, leaving);
  constexpr int64_t kStart = 100000, kEnd = 100000 + 2 * 3600;
  struct Case {
    int64_t now;
    std::string shown;
  };
  const Case cases[] = {
      {kStart - 3725, waking + "1:02:05"}, {kStart - 1, waking + "0:00:01"},
      {kStart, leaving + "2:00:00"},       {kEnd - 59, leaving + "0:00:59"},
      {kEnd, leaving + "0:00:00"},         {kEnd + 1, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MainMapView::bossCountdown(texts, c.now, kStart, kEnd), c.shown) << c.now;
  }
}

TEST_F(MapTexts, TheStageHintPointsAtTheTroopWhileTheLineUpCanGrow) {
  const std::string troop = texts.msg("HELP_TROOP_SETUP");
  const std::string start = texts.msg("HELP_BATTLE");
  ASSERT_FALSE(troop.empty());
  ASSERT_FALSE(start.empty());
  struct Case {
    int placed, owned;
    bool toTroop;
  };
  const Case cases[] = {{0, 1, true}, {1, 1, false}, {2, 5, true},
                        {5, 9, true}, {6, 9, false}, {0, 0, false}};
  for (const Case& c : cases) {
    const Value entries = MapDungeonView::lineUpHint(texts, c.placed, c.owned);
    ASSERT_EQ(entries.items().size(), 1u);
    EXPECT_EQ(entries.items()[0]["viewName"].text(), "NavHelpView");
    const Value& steps = entries.items()[0]["dialogue"];
    ASSERT_EQ(steps.items().size(), 2u);
    const Value& point = steps.items()[0];
    EXPECT_EQ(point["npc"]["text"].text(), c.toTroop ? troop : start) << c.placed << "/" << c.owned;
    EXPECT_EQ(point["circle"]["pt"].items()[0].text(),
              c.toTroop ? "445 + (W - 960) / 2" : "678 + (W - 960) / 2");
    EXPECT_EQ(point["circle"]["eventCatch"].text(), "VIEW_OPEN");
    EXPECT_TRUE(steps.items()[1]["close"].truthy());
  }
}

}  // namespace
}  // namespace hm
