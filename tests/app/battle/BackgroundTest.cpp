// The battle backdrops: the twelve layouts load by name and nothing else does, a layer holds
// enough copies to fill the screen, scrolling recycles copies without making new ones, and the
// road moves by exactly the camera's step.
#include <gtest/gtest.h>

#include <SDL.h>

#include "app/views/battle/BackdropPicture.h"
#include "app/views/battle/Background.h"
#include "app/views/battle/BattleBackgroundLayout.h"
#include "base/SearchPaths.h"
#include "engine/Director.h"
#include "engine/scene/Node.h"
#include "support/LogCheck.h"

namespace hm {
namespace {

class BackgroundTest : public ::testing::Test {
 protected:
  BackgroundTest() {
    Director::create({.offscreen = true});
    Director::instance().paths().setRoots(
        {std::filesystem::path(HM_BAKED_DIR), std::filesystem::path(HM_SOURCE_DIR) / "res"});
  }
  ~BackgroundTest() override { Director::destroy(); }

  BackgroundLayer layer(double width, double ratio = 1) {
    BackgroundLayer l;
    l.name = "buildingPanel";
    l.width = width;
    l.ratio = ratio;
    return l;  // no pieces: the copies are empty containers
  }

  test::LogCheck log_;
  Node parent_;
};

TEST_F(BackgroundTest, EveryLayoutLoadsAndNoOtherNameDoes) {
  for (std::string_view name : MapLoader::names()) {
    Result<BattleBackgroundLayout> layout = MapLoader::load(name, Director::instance().paths());
    ASSERT_TRUE(layout) << layout.error();
    EXPECT_FALSE(layout->layers.empty()) << name;
  }
  const auto map1 = MapLoader::load("map_1", Director::instance().paths());
  EXPECT_EQ(map1->groundLine().size(), 13u);
  EXPECT_EQ(map1->groundLine()[2].y, 20);
  EXPECT_EQ(MapLoader::load("map_2", Director::instance().paths())->groundLine().size(), 2u);
  for (const char* name : {"map_9", "../maps/map_1", "map_1/../map_2", ""}) {
    Result<BattleBackgroundLayout> refused = MapLoader::load(name, Director::instance().paths());
    ASSERT_FALSE(refused) << name;
    EXPECT_NE(refused.error().find("not found map"), std::string::npos);
  }
}

TEST_F(BackgroundTest, AServerNumberPicksOneOfTheStageBackdropsOrNone) {
  EXPECT_EQ(MapLoader::nameOfBackground(Value(3)), "map_3");
  EXPECT_EQ(MapLoader::nameOfBackground(Value("8")), "map_8");
  for (const Value& bad : {Value(9), Value(0), Value(2.5), Value("../1"), Value("1/2"), Value()}) {
    EXPECT_EQ(MapLoader::nameOfBackground(bad), "") << describe(bad);
  }
}

TEST_F(BackgroundTest, ALayerHoldsEnoughCopiesToFillTheScreen) {
  EXPECT_EQ(Background::copiesFor(1920, 960), 2);
  EXPECT_EQ(Background::copiesFor(960, 960), 2);
  EXPECT_EQ(Background::copiesFor(400, 960), 4);
  const BackgroundLayer wide = layer(1920);
  Background background(parent_, 1, &wide, {960, 640});
  EXPECT_EQ(background.copyXs(), (std::vector<double>{0, 1919}));
  EXPECT_EQ(background.nextX(), 3838);
}

TEST_F(BackgroundTest, ScrollingRecyclesCopiesAndKeepsOneReadyOnTheLeft) {
  const BackgroundLayer wide = layer(1920);
  Background background(parent_, 1, &wide, {960, 640});
  background.tick(0, 0);  // the arena types start here: the right copy goes to the left
  EXPECT_EQ(background.copyXs(), (std::vector<double>{0, -1920}));
  EXPECT_EQ(background.nextX(), 1918);
  // A copy that leaves on the left is placed at the next free x, a full width on.
  background.tick(0, 1930);
  EXPECT_EQ(background.copyXs(), (std::vector<double>{1918, 3838}));
  EXPECT_EQ(background.nextX(), 5758);
}

// At the camera's pace, right to the end of a long road and back, the screen is never bare.
TEST_F(BackgroundTest, TheScreenStaysCoveredAtEveryStepBothWays) {
  for (double width : {1460.0, 1920.0, 400.0}) {
    const BackgroundLayer l = layer(width);
    Node node;
    Background background(node, 0.45, &l, {960, 640});
    background.tick(0, 480);
    const auto covered = [&] {
      const double p = node.position().x;
      bool left = false, right = false;
      for (double x : background.copyXs()) {
        left |= p + x <= 0 && p + x + width > 0;
        right |= p + x < 960 && p + x + width >= 960;
      }
      return left && right;
    };
    const size_t copies = background.copyCount();
    for (int i = 0; i < 1500; ++i) {
      background.tick(0, 8);
      ASSERT_TRUE(covered()) << width << " forward at " << i;
    }
    for (int i = 0; i < 1500; ++i) {
      background.tick(0, -8);
      ASSERT_TRUE(covered()) << width << " back at " << i;
    }
    EXPECT_EQ(background.copyCount(), copies);
  }
}

TEST_F(BackgroundTest, LayersMoveByTheirRatioAndTheRoadByTheStep) {
  const BackgroundLayer sky = layer(3831, 0.1);
  Node skyNode;
  Background skyLayer(skyNode, 0.1, &sky, {960, 640});
  Node road;
  road.setPosition({50, 0});
  Background mover(road, 1, nullptr, {960, 640});
  for (int i = 0; i < 10; ++i) {
    skyLayer.tick(0, 4);
    mover.tick(0, 4);
  }
  EXPECT_NEAR(skyNode.position().x, -4.0, 1e-4);
  EXPECT_EQ(road.position(), (Vec2{10, 0}));
  EXPECT_EQ(mover.copyCount(), 0u);
}

TEST_F(BackgroundTest, LayersScaleUpOnlyOnScreensNarrowerThanThreeToTwo) {
  BackgroundLayer scaled = layer(1920);
  scaled.scale = 1.3;
  Node narrow;
  Background four(narrow, 1, &scaled, {960, 720});
  EXPECT_FLOAT_EQ(narrow.scaleX(), 1.3f);
  Node wide;
  Background three(wide, 1, &scaled, {960, 640});
  EXPECT_FLOAT_EQ(wide.scaleX(), 1.f);
}

// A backdrop picture is sent as columns, only those on the screen, each cut to the screen;
// scaled and at a fractional place (a zoom while scrolling) it still covers every pixel.
TEST_F(BackgroundTest, ABackdropPictureCoversTheScreenWithOnlyTheColumnsOnIt) {
  Director& director = Director::instance();
  auto owned = std::make_unique<Scene>();
  Scene& scene = *owned;
  director.replaceScene(std::move(owned));
  director.step();
  const Size screen = director.visibleSize();
  auto* wall = scene.add<BackdropPicture>("images/battle/maps/cave/cave_wall.png", screen);
  ASSERT_EQ(wall->contentSize().width, 1920.f);
  const auto screenPixels = [&] {
    std::vector<uint32_t> pixels(static_cast<size_t>(screen.width * screen.height));
    EXPECT_EQ(SDL_RenderReadPixels(director.sdlRenderer(), nullptr, SDL_PIXELFORMAT_ARGB8888,
                                   pixels.data(), static_cast<int>(screen.width) * 4),
              0);
    return pixels;
  };
  wall->setVisible(false);
  director.forceRedraw();
  director.step();
  const uint32_t empty = screenPixels()[0];
  wall->setVisible(true);
  struct Case {
    float x;
    float y;
    float scale;
    int columns;
  };
  // 128-point columns: from -100 the screen's 960 points reach into column 8; scaled by 1.2
  // from -137.3 the screen shows local x 114.4 to 914.4, columns 0 to 7.
  for (const Case c : {Case{-100, 0, 1, 9}, Case{-137.3f, -40.6f, 1.2f, 8}}) {
    wall->setPosition({c.x, c.y});
    wall->setScale(c.scale);
    director.forceRedraw();
    director.step();
    EXPECT_EQ(wall->drawnColumns(), c.columns) << c.scale;
    const std::vector<uint32_t> pixels = screenPixels();
    int uncovered = 0;
    for (int y : {0, 320, 639}) {
      for (int x = 0; x < static_cast<int>(screen.width); ++x) {
        const uint32_t p = pixels[static_cast<size_t>(y) * static_cast<size_t>(screen.width) +
                                  static_cast<size_t>(x)];
        if (p == empty) ++uncovered;
      }
    }
    EXPECT_EQ(uncovered, 0) << "scale " << c.scale;
  }
}

}  // namespace
}  // namespace hm
