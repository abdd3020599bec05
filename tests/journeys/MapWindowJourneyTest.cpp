// A region map whose window changes shape while it is open, as a player drags the window to a
// wide, low one: the darkness still covers the whole window outside the car's clear spot, and
// the camera keeps the car in the middle unless an edge of the map would show.
#include <gtest/gtest.h>

#include <string>

#include "engine/Director.h"
#include "engine/tilemap/DarknessOverlay.h"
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

}  // namespace
}  // namespace hm::test
