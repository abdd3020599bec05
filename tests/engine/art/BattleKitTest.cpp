// The battle's small pictures as baked: the unit and portrait bars, the empty slot, the silence
// mark, the shadow, the anger orb, the cooldown cover, the eighteen stage frames and the
// experience bar. A strip of portraits in their frames is written to the shots folder.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/RigLibrary.h"
#include "engine/skeleton/SkeletonNode.h"
#include "tests/engine/art/BakedArtTest.h"

namespace hm {
namespace {

namespace fs = std::filesystem;

// Adds one helper to the baked scene, so that the strip below can be laid out by the centres of
// its pictures.
class BattleKitTest : public BakedArtTest {
 protected:
  // Pictures put at the same x and y lie centred on each other whatever their sizes, which is how
  // frames fall on portraits and bars on their backgrounds. The scene keeps the sprite; the
  // pointer returned is only for further changes.
  Sprite* put(const std::string& picture, float x, float y, float scale = 1) {
    auto* sprite = scene_->add<Sprite>(picture);
    sprite->setAnchor({0.5f, 0.5f});
    sprite->setPosition(x, y);
    sprite->setScale(scale);
    return sprite;
  }
};

TEST_F(BattleKitTest, EveryPictureTheBattleShowsIsThere) {
  TextureCache& textures = Director::instance().textures();
  // Frames are looked up by name in the sheets, so both sheets must be loaded before the lookups
  // below.
  ASSERT_TRUE(textures.loadSheet("sheets/battle.json"));
  ASSERT_TRUE(textures.loadSheet("sheets/battle_result.json"));
  for (const char* frame : {"bt_bar_bg", "bt_hp_bar", "bt_engry_bar", "bt_engry_bar_max",
                            "bt_position_null", "bt_engry_frame", "bt_silent"}) {
    EXPECT_TRUE(textures.frame(std::string("images/battle/") + frame + ".png")) << frame;
  }
  for (const char* frame : {"br_progress_di", "br_progress_bar"})
    EXPECT_TRUE(textures.frame(std::string("images/battle/result/") + frame + ".png")) << frame;
  // These pictures are looked for as files of their own, not as frames of a sheet, and at the
  // double density.
  for (const char* picture : {"shadow", "fire", "alpha_60_block"})
    EXPECT_TRUE(fs::exists(kBaked / (std::string("images/battle/") + picture + "@2x.png")));
  // Digit strips are read glyph by glyph from "0", so their size is the glyphs' exactly.
  struct Strip {
    // The size of a single digit at the plain density, not of the whole strip.
    const char* name;
    int glyphWidth, glyphHeight;
  };
  for (const Strip& strip : {Strip{"dec_hp", 26, 24}, Strip{"dec_hp_skill", 26, 24},
                             Strip{"dec_hp_crit", 29, 28}, Strip{"add_hp", 26, 24}}) {
    const fs::path file = kBaked / (std::string("images/battle/fonts/") + strip.name + ".png");
    SDL_Surface* image = IMG_Load(file.string().c_str());
    ASSERT_NE(image, nullptr) << strip.name;
    // A strip holds the ten digits side by side: 26 wide each makes 260, and 29 for the critical
    // hits makes 290. A stray column would shift each later digit when it is cut out.
    EXPECT_EQ(image->w, strip.glyphWidth * 10) << strip.name;
    EXPECT_EQ(image->h, strip.glyphHeight) << strip.name;
    SDL_FreeSurface(image);
  }
  EXPECT_TRUE(fs::exists(kBaked / "images/battle/crit@2x.png"));
  for (int stage = 1; stage <= 18; ++stage) {
    EXPECT_TRUE(fs::exists(kBaked / ("images/battle/hero_frame/" + std::to_string(stage) + ".png")))
        << stage;
  }
}

// Lays the pictures out on one screen, to be judged by eye. The test itself fails only if the
// sheet does not load or the shot cannot be written.
TEST_F(BattleKitTest, WritesAStripOfPortraitsInTheirFrames) {
  TextureCache& textures = Director::instance().textures();
  ASSERT_TRUE(textures.loadSheet("sheets/battle.json"));
  // The depth of -1 keeps this opaque ground behind the pictures, which are added without a depth.
  scene_->addChild(std::make_unique<ColorLayer>(Color{72, 60, 52, 255}, Size{960, 640}), -1);
  const char* heroes[] = {"Simple", "Witch", "Doom", "Prince", "Gaiatree", "Desperate"};
  // A sample of the eighteen frames, paired with the heroes by index: the third portrait, Doom,
  // gets frame 6.
  const int stages[] = {1, 3, 6, 11, 15, 18};
  for (int i = 0; i < 6; ++i) {
    const float x = 110 + 150.0f * i, y = 420;
    put("images/heros/" + std::string(heroes[i]) + ".png", x, y);
    put("images/battle/hero_frame/" + std::to_string(stages[i]) + ".png", x, y);
    put("images/battle/bt_bar_bg.png", x, y - 70, 0.8f);
    // The fill is added after its background so that it lies on top. Only the third portrait shows
    // the full anger bar, and it gets the matching effect below.
    put(i == 2 ? "images/battle/bt_engry_bar_max.png" : "images/battle/bt_engry_bar.png", x,
        y - 70);
    if (i == 2) {
      auto* angry = scene_->add<SkeletonNode>("effects/AngryMax", 0.9f);
      angry->setPosition(x, y);
      // Paused, the effect does not move on by itself; it is started and then advanced by hand, so
      // the shot catches the same moment on each run. Advancing has to come after play, which
      // chooses the animation.
      angry->setPaused(true);
      angry->play("max full", true);
      angry->advance(0.3);
    }
  }
  put("images/battle/bt_position_null.png", 110, 220);
  put("images/battle/bt_silent.png", 260, 220);
  put("images/battle/shadow.png", 410, 200);
  put("images/battle/fire.png", 560, 220);
  put("images/battle/bt_bar_bg.png", 760, 220, 0.5f);
  put("images/battle/bt_hp_bar.png", 760, 220, 0.5f);
  const char* strips[] = {"dec_hp", "dec_hp_skill", "dec_hp_crit", "add_hp"};
  // Two columns, two rows: the strips are centred at (200, 110), (600, 110), (200, 66) and (600,
  // 66).
  for (int i = 0; i < 4; ++i) {
    const int row = i / 2;  // two to a row
    put(std::string("images/battle/fonts/") + strips[i] + ".png", 200 + 400.0f * (i % 2),
        110 - 44.0f * row);
  }
  put("images/battle/crit.png", 880, 100);
  ASSERT_TRUE(Director::instance().screenshot(shot("battle_kit.png")));
}

}  // namespace
}  // namespace hm
