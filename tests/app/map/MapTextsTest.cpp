// The world overview's boss label: the time to the boss's waking, then to its leaving, each
// after its own heading, and nothing once the boss has gone.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/frame/TextTables.h"
#include "app/views/map/MainMapView.h"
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

}  // namespace
}  // namespace hm
