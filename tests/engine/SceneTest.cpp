// The scene graph under an offscreen Director: touch routing, deferred removal, action timing,
// text measurement and screenshots.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/actions/Action.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "support/OffscreenScene.h"

namespace hm {
namespace {

class SceneTest : public test::OffscreenScene {
 protected:
  void SetUp() override { openScene(); }

  // A 100 × 100 box at (x, y) that counts the touches it receives.
  ColorLayer* box(float x, float y, int* taps, int z = 0) {
    // The scene owns the node and the caller gets a plain pointer. The handler below keeps the
    // taps pointer, so the counter must outlive every touch sent to the box.
    auto* node =
        scene_->addChild(std::make_unique<ColorLayer>(Color{200, 0, 0, 255}, Size{100, 100}), z);
    node->setPosition(x, y);
    node->touch().ended = [taps](const Touch&) { ++*taps; };
    return node;
  }

  // Takes scene coordinates and converts them to the pixels injectTouch expects. The closing step
  // is part of the tap, so callers can check their counters right away.
  void tapAt(Vec2 world) {
    auto& director = Director::instance();
    const Vec2 pixels = director.worldToWindow(world);
    director.injectTouch(TouchPhase::Began, pixels);
    director.injectTouch(TouchPhase::Ended, pixels);
    director.step();
  }
};

TEST_F(SceneTest, TouchGoesToTheTopmostVisibleNodeAndIsSwallowed) {
  int lower = 0, upper = 0;
  // The boxes span 100 to 200 and 150 to 250 on both axes, so 175 lies in the overlap and 120 only
  // in the lower one.
  box(100, 100, &lower, 0);
  ColorLayer* top = box(150, 150, &upper, 1);

  tapAt({175, 175});  // inside both: only the upper one
  EXPECT_EQ(upper, 1);
  EXPECT_EQ(lower, 0);

  tapAt({120, 120});  // only the lower one is under the finger
  EXPECT_EQ(lower, 1);

  // A hidden node must not catch the touch: upper stays at 1 while lower goes from 1 to 2.
  top->setVisible(false);
  tapAt({175, 175});
  EXPECT_EQ(upper, 1);
  EXPECT_EQ(lower, 2);

  top->setVisible(true);
  top->touch().swallow = false;
  tapAt({175, 175});  // a handler that does not swallow lets the touch through
  EXPECT_EQ(upper, 2);
  EXPECT_EQ(lower, 3);
}

TEST_F(SceneTest, RemovalTakesEffectAtTheEndOfTheFrame) {
  int taps = 0;
  ColorLayer* node = box(0, 0, &taps);
  // The watch follows the node's lifetime from outside, so it can still be asked after the node
  // itself is gone.
  const LifetimeWatch watch(node->lifetime());
  node->removeFromParent();
  EXPECT_TRUE(node->removalPending());
  EXPECT_TRUE(watch.alive());  // still safe to touch inside this frame
  Director::instance().step();
  EXPECT_FALSE(watch.alive());
  EXPECT_EQ(scene_->childCount(), 0u);
}

TEST_F(SceneTest, AFrameWatcherHearsEachFrameBeginAndEndUntilItsOwnerEnds) {
  Director& director = Director::instance();
  std::vector<std::string> heard;
  auto owner = std::make_unique<Lifetime>();
  director.watchFrames(*owner,
                       {.began = [&] { heard.push_back("began"); },
                        .ended = [&](bool drawn) { heard.push_back(drawn ? "drawn" : "still"); }});
  director.step();  // nothing changed since the last frame
  int taps = 0;
  box(0, 0, &taps);
  director.step();  // a new node: the frame is drawn
  EXPECT_EQ(heard, (std::vector<std::string>{"began", "still", "began", "drawn"}));
  // Ending the owner is the only unsubscribing done. Another heard frame would add two entries, so
  // a count still at 4 shows the watcher is silent.
  owner.reset();
  director.forceRedraw();
  director.step();
  EXPECT_EQ(heard.size(), 4u);
}

TEST_F(SceneTest, SequencesRunTheirStepsInOrderAtFixedFrames) {
  int taps = 0;
  ColorLayer* node = box(0, 0, &taps);
  std::vector<int> order;
  // At 30 steps to the second the move covers 10 points a frame, so 15 frames reach x = 150 and 30
  // reach 300. The first call runs in the frame that ends the move, without waiting for another
  // one.
  node->runAction(sequence(moveTo(1.0, {300, 0}), call([&] { order.push_back(1); }), delay(0.5),
                           call([&] { order.push_back(2); })));
  for (int frame = 0; frame < 15; ++frame) Director::instance().step();
  EXPECT_NEAR(node->position().x, 150, 1.0);  // half-way after half the time
  for (int frame = 0; frame < 15; ++frame) Director::instance().step();
  EXPECT_FLOAT_EQ(node->position().x, 300);
  EXPECT_EQ(order, std::vector<int>{1});
  // The delay takes 15 frames; the sixteenth is one frame of slack for its end and the last call.
  for (int frame = 0; frame < 16; ++frame) Director::instance().step();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  EXPECT_EQ(node->runningActions(), 0u);
}

TEST_F(SceneTest, LabelsMeasureAndWrapChineseText) {
  auto* label = scene_->addChild(std::make_unique<Label>("英雄集结，城堡之门已经打开。", 20));
  // Measured before the wrap width is set, as the baseline for the height check. The sentence has
  // no spaces, so wrapping has to break between characters.
  const Size oneLine = label->measure();
  EXPECT_GT(oneLine.width, 100);
  EXPECT_EQ(label->lineCount(), 1);
  label->setWrapWidth(100);
  EXPECT_GT(label->lineCount(), 1);
  EXPECT_LE(label->measure().width, 100);
  EXPECT_GT(label->measure().height, oneLine.height);
}

TEST_F(SceneTest, ScreenshotsAreWrittenAsPng) {
  int taps = 0;
  box(430, 270, &taps);
  const auto file = std::filesystem::temp_directory_path() / "hm_scene_test.png";
  ASSERT_TRUE(Director::instance().screenshot(file));
  // Only the size is looked at here; the tint test below reads pixels back.
  EXPECT_GT(std::filesystem::file_size(file), 100u);
  std::filesystem::remove(file);
}

TEST_F(SceneTest, AColourLayerFillsWithoutTintingWhatItHolds) {
  // The white child covers 10 to 60 on both axes, so the point (35, 35) sampled below is its
  // centre. If the parent's colour were multiplied in, that pixel would read 220, 0, 0 instead of
  // white.
  auto* red = scene_->addChild(std::make_unique<ColorLayer>(Color{220, 0, 0, 255}, Size{200, 200}));
  red->addChild(std::make_unique<ColorLayer>(Color{255, 255, 255, 255}, Size{50, 50}))
      ->setPosition(10, 10);
  const auto file = std::filesystem::temp_directory_path() / "hm_scene_tint.png";
  ASSERT_TRUE(Director::instance().screenshot(file));
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  ASSERT_NE(loaded, nullptr);
  // Converting fixes the byte order to red, green, blue, alpha whatever format the loader chose,
  // so pixel[0] and pixel[1] are red and green.
  SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(shot, nullptr);
  const Vec2 inside = Director::instance().worldToWindow({35, 35});
  // Rows are pitch bytes apart, which can be more than width times 4, so y is scaled by the pitch
  // and only x by the pixel size.
  const auto* pixel = static_cast<const uint8_t*>(shot->pixels) +
                      static_cast<ptrdiff_t>(inside.y) * shot->pitch +
                      static_cast<ptrdiff_t>(inside.x) * 4;
  EXPECT_EQ(pixel[0], 255);
  EXPECT_EQ(pixel[1], 255);  // not tinted red
  SDL_FreeSurface(shot);
  std::filesystem::remove(file);
}

// Resizing the offscreen surface keeps the scene: what it had drawn (a text's picture, kept by
// the label) must still draw on the new surface.
TEST_F(SceneTest, AResizedOffscreenSurfaceStillDrawsWhatTheSceneHeld) {
  auto* label = scene_->addChild(std::make_unique<Label>("英雄集结", 40));
  label->setTextColor(Color::white());
  label->setAnchor({0, 0});
  label->setPosition(100, 100);
  Director& director = Director::instance();
  // Draws once at the old size, so the label already holds a texture when the surface changes.
  director.forceRedraw();
  director.step();
  const TexturePtr drawn = label->texture();
  ASSERT_NE(drawn, nullptr);

  director.resizeOffscreen(1136, 640);  // the same density: the label keeps its picture
  director.forceRedraw();
  director.step();
  // The same texture must be in use, otherwise the pixel count below would only prove that a newly
  // made picture draws.
  EXPECT_EQ(label->texture(), drawn);
  int w = 0;
  int h = 0;
  ASSERT_EQ(SDL_GetRendererOutputSize(director.sdlRenderer(), &w, &h), 0);
  EXPECT_EQ(w, 1136);
  EXPECT_EQ(h, 640);
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
  // Reads the renderer's current contents into tightly packed rows of w * 4 bytes, which is why
  // the index below uses w.
  ASSERT_EQ(SDL_RenderReadPixels(director.sdlRenderer(), nullptr, SDL_PIXELFORMAT_ARGB8888,
                                 pixels.data(), w * 4),
            0);
  const Rect box = label->worldBounds();
  int bright = 0;
  // Scene y grows upwards while pixel rows count down from the top, so an edge at y lies on row h
  // - y. The label's bottom edge at 100 becomes row 540 of 640, and the scan runs from its top
  // edge down to there.
  for (int y = static_cast<int>(h - box.top()); y < static_cast<int>(h - box.bottom()); ++y) {
    for (int x = static_cast<int>(box.left()); x < static_cast<int>(box.right()); ++x) {
      const size_t at = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
      // In ARGB8888 the low byte is blue, which is high for the white text.
      if ((pixels[at] & 0xff) > 200) ++bright;
    }
  }
  // Glyphs fill only part of the box and their edges are blended, so the test asks for a modest
  // number of bright pixels, not a full box.
  EXPECT_GT(bright, 50);
}

}  // namespace
}  // namespace hm
