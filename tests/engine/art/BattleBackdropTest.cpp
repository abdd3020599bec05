// The twelve battle backdrops as baked: every layer's picture is there at both densities, as
// wide as its layer, and its two side edges meet, so that copies laid side by side show no
// seam. Each backdrop is composed as the battle shows it, with fighters on the road, and
// written to the build's shots folder to be looked at.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/RigLibrary.h"
#include "engine/skeleton/SkeletonNode.h"
#include "tests/engine/art/BakedArtTest.h"

namespace hm {
namespace {

namespace fs = std::filesystem;

// Where the battle stands its fighters' feet, above the bottom of the screen.
constexpr float kGround = 185;

// One strip of a backdrop. The ratio is the share of the camera's travel the strip follows: with
// the camera at 500, a ratio of 0.1 shifts it by 50 points and 1.25 by 625. The width is that of
// the plain picture, not the @2x one, and also sets how far apart the copies are placed.
struct Layer {
  const char* picture;  // under images/battle/maps/
  float ratio;
  int width;
  bool front;  // drawn over the fighters
  float y;
};
// The order of the layers matters: within the group behind the fighters and the group before them,
// layers are added as listed, from the farthest to the nearest.
struct Backdrop {
  const char* name;
  std::vector<Layer> layers;
};

// These rows must agree with the baked pictures. A wrong width fails the first test, and adding or
// dropping a row also means changing the total of 53 checked there.
const std::vector<Backdrop> kBackdrops = {
    {"map_1",
     {{"village/village_sky", 0.1f, 1920, false, 100},
      {"village/village_far", 0.25f, 1920, false, 0},
      {"village/village_near", 0.45f, 1920, false, 0},
      {"village/village_road", 1, 1920, false, 0},
      {"village/village_front", 1.25f, 1920, true, 0}}},
    {"map_2",
     {{"cave/cave_wall", 0.1f, 1920, false, 100},
      {"cave/cave_light", 0.25f, 1920, false, 0},
      {"cave/cave_pillar", 0.45f, 1920, false, 0},
      {"cave/cave_road", 1, 1920, false, 0},
      {"cave/cave_front", 1.25f, 1920, true, 0}}},
    {"map_3",
     {{"forest/forest_farthest", 0.25f, 1920, false, 100},
      {"forest/forest_far", 0.45f, 1920, false, 0},
      {"forest/forest_road", 1, 1920, false, 0},
      {"forest/forest_front", 1.25f, 1920, true, 0}}},
    {"map_4",
     {{"highland/highland_sky", 0.1f, 3831, false, 100},
      {"highland/highland_far", 0.25f, 1920, false, 0},
      {"highland/highland_near", 0.45f, 1920, false, 0},
      {"highland/highland_road", 1, 1920, false, 0},
      {"highland/highland_front", 1.25f, 1920, true, 0}}},
    {"map_5",
     {{"indoor/indoor_wall", 0.1f, 1920, false, 100},
      {"indoor/indoor_near", 0.45f, 1920, false, 0},
      {"indoor/indoor_road", 1, 1920, false, 0}}},
    {"map_6",
     {{"lake/lake_sky", 0.1f, 1920, false, 100},
      {"lake/lake_far", 0.25f, 1920, false, 0},
      {"lake/lake_near", 0.45f, 1920, false, 0},
      {"lake/lake_road", 1, 1920, false, 0},
      {"lake/lake_front", 1.25f, 1920, true, 0}}},
    {"map_7",
     {{"desert/desert_sky", 0.1f, 1920, false, 100},
      {"desert/desert_far", 0.25f, 1920, false, 0},
      {"desert/desert_near", 0.45f, 1920, false, 0},
      {"desert/desert_road", 1, 1920, false, 20},
      {"desert/desert_front", 1.25f, 1920, true, 0}}},
    {"map_8",
     {{"swamp/swamp_sky", 0.1f, 1920, false, 0},
      {"swamp/swamp_far", 0.25f, 1920, false, 0},
      {"swamp/swamp_center_far", 0.85f, 1920, false, 0},
      {"swamp/swamp_center", 0.95f, 1920, false, 0},
      {"swamp/swamp_road", 1, 1920, false, 0},
      {"swamp/swamp_front", 1.25f, 1920, true, 0}}},
    {"map_arena",
     {{"arena/arena_sky", 0.1f, 1460, false, 100},
      {"arena/arena_wall", 0.25f, 1460, false, 0},
      {"arena/arena_center_back", 0.85f, 1460, false, 0},
      {"arena/arena_center", 0.95f, 1460, false, -10},
      {"arena/arena_road", 1, 2048, false, -60},
      {"arena/arena_center_front", 1.1f, 1460, true, -50},
      {"arena/arena_front", 1.25f, 1460, true, 0}}},
    {"map_dragon",
     {{"dragon/dragon_sky", 0.1f, 1704, false, 323},
      {"dragon/dragon_near", 0.85f, 1704, false, 248},
      {"dragon/dragon_road", 1, 1704, false, 0},
      {"dragon/dragon_front", 1.25f, 1920, true, 0}}},
    {"map_gb",
     {{"guild_boss/gb_sky", 0.1f, 1704, false, 0},
      {"guild_boss/gb_road", 1, 1704, false, 0},
      {"guild_boss/gb_front", 1.25f, 1704, true, 0}}},
    {"map_tower", {{"tower/tower", 1, 1704, false, 10}}},
};

using BattleBackdrops = BakedArtTest;

// Gives the path relative to a search root, so the same string serves to open the file under the
// baked folder and to name the sprite's picture.
std::string pictureOf(const Layer& layer) {
  return std::string("images/battle/maps/") + layer.picture + ".png";
}

// Works on the pixels of each plain picture directly, without a scene. The 2x picture is only
// checked for being there.
TEST_F(BattleBackdrops, EveryLayerIsAsWideAsItsLayerAndMeetsItselfAtTheEdges) {
  int pictures = 0;
  for (const Backdrop& backdrop : kBackdrops) {
    for (const Layer& layer : backdrop.layers) {
      SCOPED_TRACE(layer.picture);
      ++pictures;
      const fs::path file = kBaked / pictureOf(layer);
      // An ASSERT returns from the whole test, so the first missing picture ends the run and later
      // layers go unchecked. The trace above names the layer it stopped at.
      ASSERT_TRUE(
          fs::exists(kBaked / (std::string("images/battle/maps/") + layer.picture + "@2x.png")));
      SDL_Surface* loaded = IMG_Load(file.string().c_str());
      ASSERT_NE(loaded, nullptr);
      // Whatever format the PNG was loaded in, the copy has four bytes a pixel in the order red,
      // green, blue, alpha. The column arithmetic below depends on that.
      SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
      // The conversion made a surface of its own, so the loaded one can go now; the copy is freed
      // at the end of each round.
      SDL_FreeSurface(loaded);
      EXPECT_EQ(rgba->w, layer.width);
      EXPECT_GE(rgba->h, 150);
      // The first and last columns, which abut when copies are laid side by side.
      double difference = 0;
      const auto* pixels = static_cast<const uint8_t*>(rgba->pixels);
      // Rows are stepped by the pitch, not by width times four, because a surface may pad its
      // rows.
      for (int y = 0; y < rgba->h; ++y) {
        const uint8_t* left = pixels + static_cast<ptrdiff_t>(y) * rgba->pitch;
        // The last pixel of the row starts (width - 1) * 4 bytes in, which is byte 7676 for a
        // width of 1920.
        const uint8_t* right = left + static_cast<ptrdiff_t>(rgba->w - 1) * 4;
        // The bytes are widened to int before subtracting, so a negative difference does not wrap.
        // Alpha is compared too, so an opaque edge meeting a clear one counts as a difference.
        for (int c = 0; c < 4; ++c) difference += std::abs(left[c] - right[c]);
      }
      // This is the mean difference per channel, on a scale of 0 to 255. For a picture 640 high
      // the sum is divided by 2560, so it must stay below 30720. Being a mean, it lets a few rows
      // differ strongly if the rest match.
      EXPECT_LT(difference / (rgba->h * 4), 12) << "a seam where copies meet";
      SDL_FreeSurface(rgba);
    }
  }
  // Guards the table itself: a layer lost from it would otherwise go unnoticed, as the loop would
  // simply check fewer pictures.
  EXPECT_EQ(pictures, 53);
}

// Composes each backdrop in a scene of its own, so nothing from the one before is left in the
// shot. The checks only ask that the shots get written; how they look is judged by eye.
TEST_F(BattleBackdrops, WritesEachBackdropWithFightersOnTheRoad) {
  for (const Backdrop& backdrop : kBackdrops) {
    auto scene = std::make_unique<Scene>();
    // The director takes ownership of the scene in the next call, so a plain pointer is kept to
    // add children through.
    Scene* root = scene.get();
    Director::instance().replaceScene(std::move(scene));
    Director::instance().step();
    // The camera a little into the road, so that every layer shows a join.
    constexpr float kCamera = 500;
    const auto place = [&](const Layer& layer) {
      // The remainder keeps the shift below one period, so the first copy starts at or left of the
      // screen's edge however far the camera goes. A road 1920 wide at camera 500 has its copies
      // at -500, 1419 and 3338.
      const float offset = std::fmod(kCamera * layer.ratio, static_cast<float>(layer.width - 1));
      for (int copy = 0; copy < 3; ++copy) {
        auto* sprite = root->add<Sprite>(pictureOf(layer));
        sprite->setAnchor({0, 0});
        // Copies are one point closer than the layer is wide, so neighbours overlap by a point
        // rather than leave a hairline gap.
        sprite->setPosition(-offset + copy * (layer.width - 1.0f), layer.y);
      }
    };
    // Back layers, then fighters, then front layers: the order of adding is what puts the fighters
    // between them, as no depth is given.
    for (const Layer& layer : backdrop.layers)
      if (!layer.front) place(layer);
    const char* cast[] = {"Simple", "Arcane", "Bear", "Orc_Fighter1", "Skeleton", "Mage2"};
    for (int i = 0; i < 6; ++i) {
      auto* figure = root->add<SkeletonNode>(std::string("heroes/") + cast[i], 0.62f);
      // Two groups of three stand at 150, 270, 390 and at 570, 690, 810, evenly about the middle
      // of the 960 point wide screen.
      figure->setPosition(i < 3 ? 150 + 120.0f * i : 570 + 120.0f * (i - 3), kGround);
      // The negative width mirrors the right-hand group; the size stays at 0.62, as for the
      // others.
      if (i >= 3) figure->setScale(-0.62f, 0.62f);
      figure->setPaused(true);
      figure->play("stand", true);
    }
    for (const Layer& layer : backdrop.layers)
      if (layer.front) place(layer);
    ASSERT_TRUE(Director::instance().screenshot(
        kBaked.parent_path() / "shots" / (std::string("backdrop_") + backdrop.name + ".png")));
  }
  // The director goes first, and with it the last scene and its figures; only then are the shared
  // rigs dropped, so that later tests load theirs afresh.
  Director::destroy();
  RigLibrary::shared().clear();
}

}  // namespace
}  // namespace hm
