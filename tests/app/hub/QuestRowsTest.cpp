// The count a quest row shows against its goal.
#include <gtest/gtest.h>

#include "app/views/hub/QuestRows.h"

namespace hm {
namespace {

TEST(QuestRowsTest, TheCountStopsAtTheGoal) {
  struct Case {
    int64_t count;
    int64_t goal;
    const char* shown;
  };
  const Case cases[] = {
      {0, 1, "0/1"}, {2, 3, "2/3"},
      {3, 3, "3/3"}, {4, 1, "1/1"},  // four heroes at the stage where one is asked
      {4, 3, "3/3"}, {15, 20, "15/20"},
      {0, 0, "0/0"},  // a region without dungeons: nothing to explore
  };
  for (const Case& c : cases) {
    EXPECT_EQ(QuestRows::progressText(c.count, c.goal), c.shown) << c.count << " of " << c.goal;
  }
}

}  // namespace
}  // namespace hm
