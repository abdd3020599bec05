// Meshes: one wholly off the target is not sent, one partly on it is; a baked mesh draws as
// the mesh does.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/Director.h"
#include "engine/render/Renderer.h"
#include "support/LogCheck.h"

namespace hm {
namespace {

std::vector<MeshVertex> square(Vec2 at, float side, Color colour) {
  return {{{at.x, at.y}, {}, colour},
          {{at.x + side, at.y}, {}, colour},
          {{at.x + side, at.y + side}, {}, colour},
          {{at.x, at.y + side}, {}, colour}};
}

const std::vector<int> kSquare = {0, 1, 2, 0, 2, 3};

class RendererMeshTest : public ::testing::Test {
 protected:
  RendererMeshTest() { Director::create({.width = 960, .height = 640, .offscreen = true}); }
  ~RendererMeshTest() override { Director::destroy(); }
  test::LogCheck log_;
};

TEST_F(RendererMeshTest, MeshesWhollyOffTheTargetAreNotSent) {
  Renderer& renderer = Director::instance().renderer();
  renderer.flush();
  renderer.resetStats();
  const Color red{255, 0, 0, 255};
  struct Case {
    Vec2 at;
    int calls;
  };
  // Design points: the screen is 0..960 by 0..640; a square of 50 points.
  for (const Case c : {Case{{-60, 100}, 0}, Case{{970, 100}, 0}, Case{{100, -60}, 0},
                       Case{{100, 650}, 0}, Case{{-40, 100}, 1}, Case{{940, 620}, 1}}) {
    renderer.drawMesh(nullptr, square(c.at, 50, red), kSquare, Affine());
    renderer.flush();
    EXPECT_EQ(renderer.drawCalls(), c.calls) << c.at.x << ", " << c.at.y;
    renderer.resetStats();
  }
}

TEST_F(RendererMeshTest, ABakedMeshKeepsItsColourToTheSoftEdge) {
  Renderer& renderer = Director::instance().renderer();
  // A square fading from full to no alpha, baked into 20 x 20 pixels from a clear colour of
  // its own red, green and blue: every pixel keeps them.
  std::vector<MeshVertex> fade = square({0, 0}, 20, {200, 100, 50, 255});
  fade[1].color.a = 0;
  fade[2].color.a = 0;
  TexturePtr baked = renderer.bakeMesh(fade, kSquare, Affine(), 20, 20, Color{200, 100, 50, 0});
  ASSERT_TRUE(baked);
  EXPECT_EQ(baked->pixelWidth(), 20);
  std::vector<uint32_t> pixels(400);
  renderer.pushTarget(baked->sdl(), Affine(), 1);
  ASSERT_EQ(SDL_RenderReadPixels(renderer.sdl(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                                 20 * 4),
            0);
  renderer.popTarget();
  const auto alpha = [&](int x) { return pixels[size_t{10} * 20 + static_cast<size_t>(x)] >> 24; };
  EXPECT_GT(alpha(1), alpha(10));
  EXPECT_GT(alpha(10), alpha(18));
  // Blending rounds each step by a little; a mesh blended from black would darken the edge
  // by its alpha instead.
  for (uint32_t p : {pixels[10 * 20 + 1], pixels[10 * 20 + 10], pixels[10 * 20 + 18]}) {
    EXPECT_NEAR(static_cast<int>((p >> 16) & 0xff), 200, 4) << std::hex << p;
    EXPECT_NEAR(static_cast<int>((p >> 8) & 0xff), 100, 4) << std::hex << p;
    EXPECT_NEAR(static_cast<int>(p & 0xff), 50, 4) << std::hex << p;
  }
}

}  // namespace
}  // namespace hm
