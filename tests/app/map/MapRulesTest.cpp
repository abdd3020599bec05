// The small rules of the region map's dialogs and figures: how far the radar says the
// treasure is, where the treasure may hide, the prestige level and bar of a recruit, the car
// screen's countdown and blessing meter, the legs another player's car walks, and how the
// free starting cells are shared among other players' cars.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/views/map/CarView.h"
#include "app/views/map/MainMapView.h"
#include "app/views/map/MapCarSprite.h"
#include "app/views/map/MapCellObjects.h"
#include "app/views/map/MapHeroHireView.h"
#include "app/views/map/MapRandomNpcView.h"
#include "app/views/map/MapRivals.h"
#include "app/views/map/MapTreasureHunt.h"
#include "app/views/map/MapTreasureView.h"
#include "base/Random.h"

namespace hm {
namespace {

TEST(MapTreasure, TheRadarStepFollowsTheDistanceInPoints) {
  const struct {
    int cells;
    int step;
  } cases[] = {{0, 1},  {6, 1},  {7, 2},  {15, 2}, {16, 3},
               {28, 3}, {29, 4}, {43, 4}, {44, 5}, {200, 5}};
  for (const auto& c : cases) {
    EXPECT_EQ(MapTreasureView::distanceStep({3, 40}, {3 + c.cells, 40}), c.step) << c.cells;
    EXPECT_EQ(MapTreasureView::distanceStep({3 + c.cells, 40}, {3, 40}), c.step) << c.cells;
  }
  // Diagonal distances count whole: 5 and 5 cells are 339 points, the second step.
  EXPECT_EQ(MapTreasureView::distanceStep({0, 0}, {5, 5}), 2);
}

// A beginner's hint reads "a b,c d": it shows from columns b to a and rows d to c.
TEST(MapNovice, AHintShowsOnlyFromTheCellsOfItsRange) {
  const std::string range = "14 0,47 36";
  const struct {
    GridPos cell;
    bool shown;
  } cases[] = {{{0, 36}, true},  {{14, 47}, true}, {{7, 40}, true},  {{15, 40}, false},
               {{7, 35}, false}, {{7, 48}, false}, {{-1, 40}, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(MapCellObjects::inNoviceRange(range, c.cell), c.shown) << c.cell.x << "," << c.cell.y;
  }
  for (const char* broken : {"", "14 0", "14,47 36", "a b,c d"}) {
    EXPECT_FALSE(MapCellObjects::inNoviceRange(broken, {7, 40})) << broken;
  }
}

TEST(MapTreasure, TheChestNeverHidesInTheBottomCornersWhereTheControlsStand) {
  constexpr int kWidth = 40, kHeight = 30;
  EXPECT_FALSE(MapTreasureHunt::allowed({0, 29}, kWidth, kHeight));
  EXPECT_FALSE(MapTreasureHunt::allowed({8, 28}, kWidth, kHeight));
  EXPECT_TRUE(MapTreasureHunt::allowed({9, 29}, kWidth, kHeight));
  EXPECT_TRUE(MapTreasureHunt::allowed({31, 29}, kWidth, kHeight));
  EXPECT_FALSE(MapTreasureHunt::allowed({32, 29}, kWidth, kHeight));
  EXPECT_FALSE(MapTreasureHunt::allowed({39, 28}, kWidth, kHeight));
  EXPECT_TRUE(MapTreasureHunt::allowed({0, 27}, kWidth, kHeight));
}

TEST(MapRecruit, APointsPrestigeStandsAtTheFirstLevelWhoseThresholdLiesAbove) {
  const std::vector<int> thresholds = {100, 300, 600, 0, 900};
  int threshold = 0;
  EXPECT_EQ(MapHeroHireView::prestigeLevel(thresholds, 0, &threshold), 1);
  EXPECT_EQ(threshold, 100);
  EXPECT_EQ(MapHeroHireView::prestigeLevel(thresholds, 100, &threshold), 2)
      << "a threshold reached counts as the next level";
  EXPECT_EQ(threshold, 300);
  EXPECT_EQ(MapHeroHireView::prestigeLevel(thresholds, 599, &threshold), 3);
  EXPECT_EQ(MapHeroHireView::prestigeLevel(thresholds, 600, &threshold), 0)
      << "a threshold of 0 ends the list";
  EXPECT_EQ(MapHeroHireView::prestigeLevel({0, 100}, 0, &threshold), 0);
  EXPECT_EQ(MapHeroHireView::percentOf(50, 100), 50);
  EXPECT_EQ(MapHeroHireView::percentOf(299, 300), 99);
  EXPECT_EQ(MapHeroHireView::percentOf(10, 0), 100) << "no threshold shows a full bar";
}

TEST(MapCar, TheCountdownAndTheBlessingMeter) {
  EXPECT_EQ(CarView::countdown(1), "0:00:01");
  EXPECT_EQ(CarView::countdown(86399), "23:59:59");
  EXPECT_EQ(CarView::countdown(3600 + 61), "1:01:01");
  EXPECT_EQ(CarView::countdown(-5), "0:00:00");
  EXPECT_EQ(CarView::blessingPercent(50, 120), 41);
  EXPECT_EQ(CarView::blessingPercent(120, 120), 100);
  EXPECT_EQ(CarView::blessingPercent(5, 0), 0) << "a meter of no size";
}

TEST(MapWanderer, LootStandsInTwoColumnsGoingDown) {
  const Size icon{56, 56};
  EXPECT_EQ(MapRandomNpcView::lootPlace(1, icon).x, 56);
  EXPECT_EQ(MapRandomNpcView::lootPlace(2, icon).x, 56 + 81);
  EXPECT_EQ(MapRandomNpcView::lootPlace(5, icon).x, 56);
  EXPECT_EQ(MapRandomNpcView::lootPlace(5, icon).y, 28 - 2 * 81) << "the fifth alone below";
  EXPECT_EQ(MapRandomNpcView::lootPlace(3, icon).y, MapRandomNpcView::lootPlace(4, icon).y);
}

// A path as the finder gives it: target first, start last.
std::vector<GridPos> reversed(std::vector<GridPos> cells) {
  return {cells.rbegin(), cells.rend()};
}

TEST(MapCarSprite, StraightRunsMergeButCellsWithObjectsEndALeg) {
  MapGrid grid(10, 10);
  // One row of four cells from (0,0): one leg of 4.
  auto legs = MapCarSprite::legsOf(reversed({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}), grid);
  ASSERT_EQ(legs.size(), 1u);
  EXPECT_EQ(legs.back().cells, 4);
  EXPECT_EQ(legs.back().to, (GridPos{4, 0}));
  // Two right then two down: two legs of two with a turn.
  legs = MapCarSprite::legsOf(reversed({{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}), grid);
  ASSERT_EQ(legs.size(), 2u);
  EXPECT_EQ(legs.back().cells, 2);
  EXPECT_EQ(legs.back().to, (GridPos{2, 0}));
  EXPECT_EQ(legs.front().cells, 2);
  EXPECT_EQ(legs.front().to, (GridPos{2, 2}));
  // A point on the way stops the car there.
  grid.at({2, 0}).objectType = MapObjectType::RandomEvent;
  legs = MapCarSprite::legsOf(reversed({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}), grid);
  ASSERT_EQ(legs.size(), 2u);
  EXPECT_EQ(legs.back().to, (GridPos{2, 0}));
  EXPECT_EQ(legs.front().cells, 2);
  EXPECT_TRUE(MapCarSprite::legsOf({{1, 1}}, grid).empty()) << "a path of its own cell";
}

TEST(MapRivals, CarsTakeFreeCellsWhileTwoRemainAndALoneCellGoesToTheFirst) {
  Random random(7);
  std::vector<GridPos> three = {{1, 1}, {2, 2}, {3, 3}};
  const auto drawn = MapRivals::draw(5, three, random);
  const std::set<int> taken(drawn.begin(), drawn.end());
  EXPECT_EQ(std::count_if(drawn.begin(), drawn.end(), [](int at) { return at >= 0; }), 2);
  EXPECT_EQ(taken.size(), 3u) << "two different cells and the unplaced";
  std::vector<GridPos> one = {{4, 4}};
  EXPECT_EQ(MapRivals::draw(3, one, random), (std::vector<int>{0, -1, -1}));
  std::vector<GridPos> none;
  EXPECT_EQ(MapRivals::draw(2, none, random), (std::vector<int>{-1, -1}));
}

// A world boss counts down to its window's end while it lasts (slain or not), to its start
// before it, and says nothing afterwards.
TEST(MapWorldBoss, TheLabelCountsToTheEdgeOfItsWindow) {
  const MainMapView::BossWords words{"end ", "start "};
  const struct {
    int64_t now;
    const char* shown;
  } cases[] = {{100, "start 0:01:40"}, {199, "start 0:00:01"}, {200, "end 1:00:00"},
               {3799, "end 0:00:01"},  {3800, "end 0:00:00"},  {3801, ""}};
  for (const auto& c : cases) {
    EXPECT_EQ(MainMapView::bossCountdown(words, c.now, 200, 3800), c.shown) << c.now;
  }
}

}  // namespace
}  // namespace hm
