// Clip rectangles in window pixels: one far larger than the window still covers it, and one
// that is no rectangle at all (not a number) clips everything away.
#include <gtest/gtest.h>

#include <SDL.h>

#include <limits>

#include "engine/Director.h"
#include "engine/render/Renderer.h"
#include "support/LogCheck.h"

namespace hm {
namespace {

class RendererClipTest : public ::testing::Test {
 protected:
  RendererClipTest() { Director::create({.width = 960, .height = 640, .offscreen = true}); }
  ~RendererClipTest() override { Director::destroy(); }

  SDL_Rect clipOf(const Rect& world) {
    Renderer& renderer = Director::instance().renderer();
    renderer.pushClip(world);
    SDL_Rect clip{};
    SDL_RenderGetClipRect(renderer.sdl(), &clip);
    renderer.popClip();
    return clip;
  }
  test::LogCheck log_;
};

TEST_F(RendererClipTest, HugeClipsCoverTheWindowAndBrokenOnesCoverNothing) {
  const SDL_Rect normal = clipOf({10, 20, 100, 50});
  EXPECT_GT(normal.w, 0);
  EXPECT_GT(normal.h, 0);
  for (const Rect huge : {Rect{-1e30f, -1e30f, 2e30f, 2e30f}, Rect{-5e9f, -5e9f, 1e10f, 1e10f}}) {
    const SDL_Rect clip = clipOf(huge);
    EXPECT_LE(clip.x, 0);
    EXPECT_LE(clip.y, 0);
    EXPECT_GE(static_cast<int64_t>(clip.x) + clip.w, 960);
    EXPECT_GE(static_cast<int64_t>(clip.y) + clip.h, 640);
  }
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  for (const Rect broken : {Rect{nan, 0, 100, 100}, Rect{0, 0, nan, nan}, Rect{-inf, 0, inf, 10}}) {
    const SDL_Rect clip = clipOf(broken);
    EXPECT_EQ(clip.w, 0);
    EXPECT_EQ(clip.h, 0);
  }
}

}  // namespace
}  // namespace hm
