// The arithmetic of the tutorial's pieces: the four panels around a spot, the subtitle due at
// a frame, and the percent a quest bar shows.
#include <gtest/gtest.h>

#include "app/views/guide/NavHelpView.h"
#include "app/views/guide/NavMovieView.h"
#include "app/views/hub/MainQuestList.h"

namespace hm {
namespace {

// The square reaches 50 points to each side of the spot, here x 250 to 350 and y 150 to 250. The
// top panel therefore starts at 250 and is 640 - 250 = 390 high, and the right one is 960 - 350 =
// 610 wide. The panels overlap in the corners of the screen.
TEST(GuideHole, FourPanelsLeaveAHundredPointSquareAroundTheSpot) {
  const GuideHole hole = GuideHole::around({300, 200}, {960, 640});
  EXPECT_EQ((Size{hole.top.width, hole.top.height}), (Size{960, 390}));
  EXPECT_EQ(hole.top.y, 250);
  EXPECT_EQ((Size{hole.right.width, hole.right.height}), (Size{610, 640}));
  EXPECT_EQ(hole.right.x, 350);
  EXPECT_EQ((Size{hole.bottom.width, hole.bottom.height}), (Size{960, 150}));
  EXPECT_EQ((Size{hole.left.width, hole.left.height}), (Size{250, 640}));
  for (const Rect& panel : {hole.top, hole.right, hole.bottom, hole.left}) {
    EXPECT_FALSE(panel.contains({300, 200}));
    // One point inside two opposite corners of the square.
    EXPECT_FALSE(panel.contains({251, 151}));
    EXPECT_FALSE(panel.contains({349, 249}));
  }
}

// Both end frames are excluded: 6 to 113 shows from 7 to 112, so frames 113 and 114 show nothing.
TEST(NavMovieView, ASubtitleShowsStrictlyBetweenItsFrames) {
  const Value subtitles = Value::list({Value::list({6, 113, "一"}), Value::list({114, 179, "二"})});
  const struct {
    int64_t frame;
    std::optional<size_t> shown;
  } cases[] = {{6, std::nullopt},   {7, 0},   {112, 0}, {113, std::nullopt},
               {114, std::nullopt}, {115, 1}, {178, 1}, {179, std::nullopt}};
  for (const auto& c : cases) {
    EXPECT_EQ(NavMovieView::subtitleAt(subtitles, c.frame), c.shown) << "frame " << c.frame;
  }
  EXPECT_EQ(NavMovieView::subtitleAt(Value::list(), 10), std::nullopt);
}

// 2 of 3 is 66.7 and shows 66, 25 of 5 stops at 100, and a goal of 0 gives 100 even with a count
// of 0.
TEST(MainQuestList, TheBarFloorsItsPercentAndAGoalOfNothingIsFull) {
  EXPECT_EQ(MainQuestList::percent(15, 20), 75);
  EXPECT_EQ(MainQuestList::percent(2, 3), 66);
  EXPECT_EQ(MainQuestList::percent(25, 5), 100);
  EXPECT_EQ(MainQuestList::percent(0, 0), 100);
  EXPECT_EQ(MainQuestList::percent(0, 1), 0);
}

}  // namespace
}  // namespace hm
