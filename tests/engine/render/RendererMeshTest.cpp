// Meshes: one wholly off the target is not sent, one partly on it is; a baked mesh draws as
// the mesh does; a large turned quad from a large sheet samples only its own region.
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

TEST_F(RendererMeshTest, ALargeTurnedQuadFromALargeSheetKeepsToItsRegion) {
  Renderer& renderer = Director::instance().renderer();
  // A 2048 x 952 sheet: the 800 pixels square at (4, 4) red, everything else green, as the
  // victory crest's rays sit beside the crest on its sharp sheet.
  constexpr int kWidth = 2048, kHeight = 952;
  SDL_Texture* sheet = SDL_CreateTexture(renderer.sdl(), SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_STATIC, kWidth, kHeight);
  ASSERT_NE(sheet, nullptr);
  std::vector<uint32_t> texels(size_t{kWidth} * kHeight, 0xff00ff00u);
  for (int y = 4; y < 804; ++y) {
    for (int x = 4; x < 804; ++x) texels[size_t{kWidth} * size_t(y) + size_t(x)] = 0xffff0000u;
  }
  SDL_UpdateTexture(sheet, nullptr, texels.data(), kWidth * 4);
  SDL_SetTextureBlendMode(sheet, SDL_BLENDMODE_BLEND);
  Texture texture(sheet, kWidth, kHeight, 2);
  // The rays as they turn behind the crest at 960 x 720: a square over 800 pixels a side,
  // turned, reaching past every edge of the window.
  const Color white{255, 255, 255, 255};
  const float u0 = 4.f / kWidth, u1 = 804.f / kWidth, v0 = 4.f / kHeight, v1 = 804.f / kHeight;
  const std::vector<MeshVertex> rays = {{{-94.0f, 327.6f}, {u0, v1}, white},
                                        {{572.6f, 809.0f}, {u1, v1}, white},
                                        {{1054.0f, 142.4f}, {u1, v0}, white},
                                        {{387.4f, -339.0f}, {u0, v0}, white}};
  renderer.clear({0, 0, 0, 255});
  renderer.drawMesh(&texture, rays, kSquare, Affine());
  renderer.flush();
  int w = 0, h = 0;
  ASSERT_EQ(SDL_GetRendererOutputSize(renderer.sdl(), &w, &h), 0);
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
  ASSERT_EQ(
      SDL_RenderReadPixels(renderer.sdl(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4),
      0);
  int red = 0, green = 0;
  for (uint32_t p : pixels) {
    if (((p >> 16) & 0xff) > 128) ++red;
    if (((p >> 8) & 0xff) > 128) ++green;
  }
  EXPECT_GT(red, w * h / 2);
  EXPECT_EQ(green, 0);
}

}  // namespace
}  // namespace hm
