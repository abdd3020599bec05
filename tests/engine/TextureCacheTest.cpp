// Sprite-sheet frames at both densities: a window of two pixels per point loads the @2x twin
// of a sheet, and the frame's region, size and nine-slice insets must follow.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "base/SearchPaths.h"
#include "engine/Director.h"
#include "engine/render/TextureCache.h"

namespace hm {
namespace {

void writePng(const std::filesystem::path& file, int width, int height) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 100, 50, 255));
  IMG_SavePNG(surface, file.string().c_str());
  SDL_FreeSurface(surface);
}

class TextureCacheTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    // One folder per run and density: ctest runs the two densities side by side.
    folder_ = std::filesystem::temp_directory_path() /
              ("hm_texture_cache_" + std::to_string(getpid()) + "_" + std::to_string(GetParam()));
    std::filesystem::create_directories(folder_ / "sheets");
    writePng(folder_ / "sheets/kit.png", 64, 32);
    writePng(folder_ / "sheets/kit@2x.png", 128, 64);
    writeFileAtomically(folder_ / "sheets/kit.json",
                        R"({"image": "kit.png", "density": 1, "frames": {
                             "images/ui/panel.png": {"x": 10, "y": 4, "w": 40, "h": 20,
                                                     "slice": [8, 6, 8, 6]}}})");
    const int scale = GetParam();
    Director::create({.width = 960 * scale, .height = 640 * scale, .offscreen = true});
    Director::instance().paths().prependRoot(folder_);
  }
  void TearDown() override {
    Director::destroy();
    std::filesystem::remove_all(folder_);
  }
  std::filesystem::path folder_;
};

TEST_P(TextureCacheTest, SheetFramesFollowTheDensityOfTheLoadedTwin) {
  const float scale = static_cast<float>(GetParam());
  TextureCache& textures = Director::instance().textures();
  ASSERT_TRUE(textures.loadSheet("sheets/kit.json"));
  for (const SpriteFrame& frame :
       {textures.frame("images/ui/panel.png"), textures.greyFrame("images/ui/panel.png")}) {
    ASSERT_TRUE(frame);
    EXPECT_FLOAT_EQ(frame.texture->density(), scale);
    EXPECT_FLOAT_EQ(frame.region.x, 10 * scale);
    EXPECT_FLOAT_EQ(frame.region.width, 40 * scale);
    EXPECT_FLOAT_EQ(frame.region.height, 20 * scale);
    EXPECT_FLOAT_EQ(frame.size.width, 40);  // points do not change
    EXPECT_FLOAT_EQ(frame.slice.left, 8);
    EXPECT_FLOAT_EQ(frame.slice.top, 6);
  }
}

// A picture drawn enlarged takes its twin at any density; one drawn near its size, or one
// without a twin, keeps the window's choice. Points never change.
TEST_P(TextureCacheTest, AnEnlargedPictureTakesItsSharperTwin) {
  const float scale = static_cast<float>(GetParam());
  writePng(folder_ / "lone.png", 16, 16);
  TextureCache& textures = Director::instance().textures();
  ASSERT_TRUE(textures.loadSheet("sheets/kit.json"));
  const struct {
    const char* name;
    float enlargement;
    float density;
  } cases[] = {
      {"images/ui/panel.png", 3, 2},
      {"images/ui/panel.png", 2.4f, 2},
      {"images/ui/panel.png", 1.4f, scale},
      {"images/ui/panel.png", 1, scale},
      {"lone.png", 3, 1},
  };
  for (const auto& c : cases) {
    const SpriteFrame frame = textures.frame(c.name, c.enlargement);
    ASSERT_TRUE(frame) << c.name;
    EXPECT_FLOAT_EQ(frame.texture->density(), c.density) << c.name << " x" << c.enlargement;
    EXPECT_FLOAT_EQ(frame.region.width, frame.size.width * c.density) << c.name;
  }
  EXPECT_FLOAT_EQ(textures.frame("images/ui/panel.png", 3).size.width, 40);
  // Letting go of the picture lets go of its twin as well.
  textures.release("images/ui/panel.png");
  textures.release("lone.png");
  EXPECT_EQ(textures.size(), 0u);
}

// The first pixel of a texture as the renderer draws it.
SDL_Color drawnPixel(const Texture& texture) {
  SDL_Renderer* renderer = Director::instance().sdlRenderer();
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  const SDL_Rect one{0, 0, 1, 1};
  SDL_RenderCopy(renderer, texture.sdl(), &one, &one);
  uint8_t rgba[4] = {};
  SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGBA32, rgba, 4);
  return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

// A picture shown in both looks is decoded once; whichever look comes first, the colour one
// keeps its colours and the grey one is greyed.
TEST_P(TextureCacheTest, BothLooksOfAPictureKeepTheirOwnPixels) {
  writePng(folder_ / "portrait.png", 20, 20);
  writePng(folder_ / "portrait@2x.png", 40, 40);
  writePng(folder_ / "other.png", 20, 20);
  writePng(folder_ / "other@2x.png", 40, 40);
  TextureCache& textures = Director::instance().textures();
  const SpriteFrame greyFirst = textures.greyFrame("portrait.png");
  const SpriteFrame colourSecond = textures.frame("portrait.png");
  const SpriteFrame colourFirst = textures.frame("other.png");
  const SpriteFrame greySecond = textures.greyFrame("other.png");
  for (const SpriteFrame* frame : {&colourSecond, &colourFirst}) {
    ASSERT_TRUE(*frame);
    const SDL_Color c = drawnPixel(*frame->texture);
    EXPECT_EQ(c.r, 200);
    EXPECT_EQ(c.g, 100);
    EXPECT_EQ(c.b, 50);
  }
  for (const SpriteFrame* frame : {&greyFirst, &greySecond}) {
    ASSERT_TRUE(*frame);
    const SDL_Color c = drawnPixel(*frame->texture);
    EXPECT_EQ(c.r, 140);  // 0.4 × (200 + 100 + 50)
    EXPECT_EQ(c.g, 140);
    EXPECT_EQ(c.b, 140);
  }
  EXPECT_NE(greyFirst.texture, colourSecond.texture);
  EXPECT_EQ(textures.frame("portrait.png").texture, colourSecond.texture);
}

// Over a long session the pictures of closed screens go, the most recently asked for last,
// while a picture still drawn stays whatever the bound.
TEST_P(TextureCacheTest, TrimmingDropsTheOldestUnusedPicturesAndKeepsThoseDrawn) {
  for (const char* name : {"a", "b", "c"}) {
    writePng(folder_ / (std::string(name) + ".png"), 10, 10);  // 100 pixels each
  }
  TextureCache& textures = Director::instance().textures();
  textures.trimUnused(0);
  const size_t before = textures.size();
  const SpriteFrame drawn = textures.frame("a.png");
  (void)textures.frame("b.png");
  (void)textures.frame("c.png");
  ASSERT_EQ(textures.size(), before + 3);
  (void)textures.frame("b.png");  // b is now the most recently asked for
  EXPECT_EQ(textures.unusedPixels(), 200u);

  textures.trimUnused(150);  // room for one unused picture: b stays, c goes
  EXPECT_EQ(textures.size(), before + 2);
  EXPECT_EQ(textures.unusedPixels(), 100u);
  EXPECT_EQ(textures.frame("a.png").texture, drawn.texture);

  textures.trimUnused(0);
  EXPECT_EQ(textures.size(), before + 1);
  EXPECT_EQ(textures.frame("a.png").texture, drawn.texture);
}

// A picture nobody draws goes once it has not been asked for a while, however much room is
// left, and its hit-test mask goes with it; a picture still drawn stays however old.
TEST_P(TextureCacheTest, UnusedPicturesGoOnceNotAskedForAWhileAndTheirMasksWithThem) {
  for (const char* name : {"a", "b"}) writePng(folder_ / (std::string(name) + ".png"), 10, 10);
  TextureCache& textures = Director::instance().textures();
  textures.trimUnused(0);
  const size_t before = textures.size();
  const size_t masksBefore = textures.masks();
  textures.setNow(100);
  (void)textures.frame("a.png");
  EXPECT_TRUE(textures.opaqueAt("a.png", {5, 5}));
  EXPECT_EQ(textures.masks(), masksBefore + 1);
  textures.setNow(150);
  const SpriteFrame drawn = textures.frame("b.png");
  EXPECT_TRUE(textures.opaqueAt("b.png", {5, 5}));

  textures.setNow(200);
  textures.trimUnused(1'000'000, 60);  // a was last asked for 100 s ago
  EXPECT_EQ(textures.size(), before + 1);
  EXPECT_EQ(textures.masks(), masksBefore + 1);
  textures.setNow(1000);
  textures.trimUnused(1'000'000, 60);
  EXPECT_EQ(textures.frame("b.png").texture, drawn.texture);
  EXPECT_TRUE(textures.opaqueAt("b.png", {5, 5}));
  EXPECT_TRUE(textures.opaqueAt("a.png", {5, 5})) << "a mask reads its file again";
}

INSTANTIATE_TEST_SUITE_P(Densities, TextureCacheTest, ::testing::Values(1, 2));

}  // namespace
}  // namespace hm
