// A region map whose window changes shape while it is open, as a player drags the window to a
// wide, low one: the darkness still covers the whole window outside the car's clear spot, and
// the camera keeps the car in the middle unless an edge of the map would show.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/views/map/MapCarSprite.h"
#include "app/views/map/MapCellObjects.h"
#include "app/views/map/MapRivals.h"
#include "engine/Director.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/tilemap/DarknessOverlay.h"
#include "engine/ui/ImageView.h"
#include "journeys/MapJourney.h"

namespace hm::test {
namespace {

float brightness(const std::vector<Color>& colours) {
  float sum = 0;
  for (const Color& c : colours) sum += 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
  return colours.empty() ? 0 : sum / static_cast<float>(colours.size());
}

class MapWindowJourney : public MapJourney {};

TEST_F(MapWindowJourney, TheDarknessAndTheCameraFollowAResizedWindow) {
  enterHub();
  Director::instance().resizeOffscreen(960, 640);
  enterRegion(1);
  struct Shape {
    int width, height;
  };
  for (const Shape shape : {Shape{1280, 548}, {960, 720}, {1496, 640}}) {
    SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
    Director::instance().resizeOffscreen(shape.width, shape.height);
    step(2);
    const Size window = Director::instance().visibleSize();
    // The darkness's drawn part holds the whole window.
    DarknessOverlay& darkness = region().darkness();
    const Rect drawn =
        darkness.worldTransform().applyToRect(darkness.onScreen(darkness.worldTransform()));
    EXPECT_LE(drawn.left(), 0.5f);
    EXPECT_LE(drawn.bottom(), 0.5f);
    EXPECT_GE(drawn.right(), window.width - 0.5f);
    EXPECT_GE(drawn.top(), window.height - 0.5f);
    // Far from the car, on the map's own ground, the window is darker with the darkness than
    // without it.
    const Rect far{window.width * 0.75f, window.height * 0.85f, 8, 8};  // y runs up
    const float dark = brightness(drawnIn(far));
    darkness.setVisible(false);
    const float lit = brightness(drawnIn(far));
    darkness.setVisible(true);
    EXPECT_LT(dark, lit * 0.7f) << "the far right of the window is lit";
    // The car in the middle of the window, unless the map's edge is at the window's edge.
    const Vec2 car = region().screenOf(region().avatarCell());
    const Rect map = region().mapOnScreen();
    const bool centredAcross = std::abs(car.x - window.width / 2) < 1;
    const bool edgeAcross = std::abs(map.left()) < 1 || std::abs(map.right() - window.width) < 1;
    EXPECT_TRUE(centredAcross || edgeAcross) << "car at " << car.x << " in " << window.width;
    const bool centredUp = std::abs(car.y - window.height / 2) < 1;
    const bool edgeUp = std::abs(map.bottom()) < 1 || std::abs(map.top() - window.height) < 1;
    EXPECT_TRUE(centredUp || edgeUp) << "car at " << car.y << " in " << window.height;
  }
}

// Cars that stand side by side, or on one cell, wear their names one over the other: no
// player's name lies over another's.
TEST_F(MapWindowJourney, TheNamesOfCarsSideBySideStandApart) {
  enterHub();
  enterRegion(1, true);
  ASSERT_NE(map()->rivals(), nullptr);
  const std::vector<MapCarSprite*>& cars = map()->rivals()->cars();
  ASSERT_GE(cars.size(), 2u) << "the realm sends other players to region 1";
  const GridPos own = region().avatarCell();
  const int rows = region().grid().height();
  cars[0]->doPause();
  cars[1]->doPause();
  cars[0]->placeOn(own, rows);
  cars[1]->placeOn({own.x + 1, own.y}, rows);
  step(2);
  std::vector<std::pair<std::string, Rect>> plates = {
      {"the player's", region().carPlate()->worldBounds()},
      {cars[0]->record()["char_name"].text(), cars[0]->plate().worldBounds()},
      {cars[1]->record()["char_name"].text(), cars[1]->plate().worldBounds()}};
  for (size_t i = 0; i < plates.size(); ++i) {
    for (size_t j = i + 1; j < plates.size(); ++j) {
      EXPECT_FALSE(plates[i].second.intersects(plates[j].second))
          << plates[i].first << " name lies over " << plates[j].first;
    }
  }
}

// While the region's story is told, a villager who speaks up does so clear of the teller's line
// and figure, never from under them.
TEST_F(MapWindowJourney, AVillagerTalksClearOfTheStoryTeller) {
  enterHub();
  openRegion(1);
  stepUntil([this] { return screen("NavHelpView") != nullptr; }, 120, "the region's story");
  ViewBase* story = screen("NavHelpView");
  int spoke = 0;
  constexpr int kFrames = 30 * 12;  // time for every villager to speak a few times
  for (int frame = 0; frame < kFrames && !HasFailure(); ++frame) {
    step();
    if (screen("NavHelpView") != story || !story->widget("pnlDialgoue")->visibleInTree()) break;
    std::vector<Rect> teller = {story->widget("pnlDialgoue")->worldBounds()};
    for (const char* slot : {"pnlHeroLeft", "pnlHeroRight"}) {
      for (const auto& child : story->widget(slot)->children()) {
        if (const auto* figure = dynamic_cast<const SkeletonNode*>(child.get());
            figure && story->widget(slot)->visibleInTree()) {
          teller.push_back(figure->worldTransform().applyToRect(figure->poseBounds()));
        }
      }
    }
    std::function<void(const Node&)> look = [&](const Node& node) {
      if (!node.visible()) return;
      if (node.name() == MapCellObjects::kBubbleName) {
        ++spoke;
        for (const Rect& part : teller) {
          EXPECT_FALSE(node.worldBounds().intersects(part))
              << "a villager speaks from under the story's teller at frame " << frame;
        }
        return;
      }
      for (const auto& child : node.children()) look(*child);
    };
    look(*map());
  }
  EXPECT_GT(spoke, 0) << "the villagers spoke";
}

}  // namespace
}  // namespace hm::test
