// The region map's darkness: twice the visible area, black at 60%, cleared by its picture.
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/tilemap/DarknessOverlay.h"
#include "engine/tilemap/Pixels.h"
#include "platform/support/TempFolder.h"

namespace hm {
namespace {

TEST(DarknessOverlay, IsTwiceTheScreenAndClearedWhereItsPictureIsOpaque) {
  Director::create({.offscreen = true});
  test::TempFolder scratch("darkness");
  // A 10 × 10 spot: opaque in the middle, half transparent around it, clear at the edge.
  ASSERT_TRUE(test::writePng(scratch.path() / "map" / "spot.png", 10, 10, [](int x, int y) {
    const auto in = [&](int lo, int hi) { return x >= lo && x < hi && y >= lo && y < hi; };
    return Color{255, 255, 255, static_cast<uint8_t>(in(3, 7) ? 255 : in(1, 9) ? 128 : 0)};
  }));
  Director::instance().paths().setRoots({scratch.path()});

  DarknessOverlay overlay({100, 50}, "map/spot.png");
  ASSERT_TRUE(overlay.frame());
  EXPECT_EQ(overlay.contentSize(), (Size{200, 100}));
  const auto& alpha = overlay.frame().texture->alpha();
  ASSERT_EQ(alpha.size(), 200u * 100u);
  const auto at = [&](int x, int y) { return int{alpha[static_cast<size_t>(y) * 200 + x]}; };
  EXPECT_EQ(at(0, 0), 153);  // 0.6 of full black
  EXPECT_EQ(at(199, 99), 153);
  EXPECT_EQ(at(89, 50), 153);   // just left of the spot, drawn 20 wide at the centre
  EXPECT_EQ(at(100, 50), 0);    // under the opaque middle
  EXPECT_EQ(at(93, 50), 76);    // 153 × (1 − 128/255)
  EXPECT_EQ(at(100, 40), 153);  // the clear edge of the picture keeps the darkness
  Director::destroy();
}

// The overlay reaches far past the window wherever the car stands; every corner of the screen
// must still be shaded, with no triangle or seam missing, and the spot clear.
TEST(DarknessOverlay, ShadesTheWholeScreenWhereverItsSpotStands) {
  Director& director = Director::create({.offscreen = true});
  test::TempFolder scratch("darkness-screen");
  ASSERT_TRUE(test::writePng(scratch.path() / "map" / "spot.png", 10, 10, [](int, int) {
    return Color{255, 255, 255, 255};
  }));
  director.paths().setRoots({scratch.path()});
  const Size visible = director.visibleSize();
  auto scene = std::make_unique<Scene>();
  scene->add<ColorLayer>(Color::white(), visible);
  auto* overlay = scene->add<DarknessOverlay>(visible, "map/spot.png");
  overlay->setAnchor({0.5f, 0.5f});
  director.replaceScene(std::move(scene));

  const Vec2 spots[] = {{130.3f, 590.7f}, {visible.width - 40, 35}, {480, 320}};
  for (const Vec2 spot : spots) {
    overlay->setPosition(spot);
    director.step();
    test::ScreenPixels screen(scratch.path());
    ASSERT_TRUE(screen.ok());
    const float w = visible.width - 2, h = visible.height - 2;
    const Vec2 probes[] = {{1, 1},
                           {w, 1},
                           {1, h},
                           {w, h},
                           {w / 2, 2},
                           {2, h / 2},
                           {w / 3, h * 2 / 3},
                           {w * 2 / 3, h / 3}};
    for (const Vec2 probe : probes) {
      if ((probe - spot).length() < 30) continue;
      EXPECT_NEAR(screen.at(probe).r, 102, 3) << probe.x << "," << probe.y;
    }
    EXPECT_GT(screen.at(spot).r, 250);
    // Its edge stays where the picture puts it, a cell's width from the middle.
    EXPECT_GT(screen.at(spot + Vec2{8, 8}).r, 250);
    EXPECT_NEAR(screen.at(spot + Vec2{14, 0}).r, 102, 3);
    EXPECT_NEAR(screen.at(spot - Vec2{14, 0}).r, 102, 3);
  }
  Director::destroy();
}

}  // namespace
}  // namespace hm
