// A newcomer's way through the whole content, fought on the battle engine as the battle scene
// fights it: every dungeon stage, recruit's trial, time door difficulty and tower floor is won
// at the point where it opens, within a few tries, and no enemy avoids so many of the blows
// aimed at it that its fight cannot be won. The bench plays the same way with more fights a
// stage and prints the table.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "balance/NewcomerCampaign.h"
#include "base/Log.h"
#include "platform/support/TempFolder.h"

namespace hm::balance {
namespace {

// An enemy that avoids nineteen blows in twenty outlasts the clock whatever the heroes do.
constexpr double kMostAvoided = 0.95;

TEST(NewcomerBalance, EveryStageIsWonWhereItOpens) {
  std::vector<std::string> errors;
  const LogSink previous =
      setLogSink([&errors](LogLevel level, std::string_view where, std::string_view what) {
        if (level == LogLevel::Error)
          errors.push_back(std::string(where) + ": " + std::string(what));
      });
  hm::test::TempFolder folder("newcomer_balance");
  CampaignOptions options;
  options.folder = folder.path();
  auto played = NewcomerCampaign::play(options);
  setLogSink(previous);
  for (const std::string& error : errors) ADD_FAILURE() << "logged: " << error;
  ASSERT_TRUE(played.ok()) << played.error();
  ASSERT_FALSE(played->empty());
  for (const StageReport& stage : *played) {
    std::printf(
        "%-14s %-22s level %3d  heroes %3d  power %7lld  won %d/%d  tries %d  avoided %.2f %s\n",
        stage.key.c_str(), stage.name.c_str(), stage.enemyLevel, stage.heroLevel,
        static_cast<long long>(stage.power), stage.wins, stage.fights, stage.tries,
        stage.worstAvoided, stage.worstAvoider.c_str());
    EXPECT_TRUE(stage.won()) << stage.name << " (" << stage.key << ", enemies at level "
                             << stage.enemyLevel << ") is not won by heroes at level "
                             << stage.heroLevel << " with power " << stage.power;
    EXPECT_LE(stage.worstAvoided, kMostAvoided)
        << stage.worstAvoider << " in " << stage.name << " avoids that share of the blows";
  }
}

}  // namespace
}  // namespace hm::balance
