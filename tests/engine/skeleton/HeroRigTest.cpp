// The baked hero figures on the shared biped rig: they load by name with every clip a
// battle plays, the attack lands its hit once, and a frame strip of each clip is written to
// the build's shots folder to be looked at.
#include <gtest/gtest.h>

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

using HeroRigTest = BakedArtTest;

TEST_F(HeroRigTest, TheLancerPlaysItsClipsAndStrikesOnce) {
  auto* lancer = scene_->add<SkeletonNode>("heroes/Lancer");
  ASSERT_TRUE(lancer->valid());
  for (const char* clip : {"stand", "run", "attack1", "die"})
    EXPECT_TRUE(lancer->hasClip(clip)) << clip;
  int hits = 0;
  std::vector<std::string> ends;
  lancer->onEvent(owner_, [&](const SkeletonEvent& e) { hits += e.name == "hit"; });
  lancer->onEnd(owner_, [&](const ClipNotice& n) { ends.push_back(n.clip); });
  lancer->play("attack1");
  lancer->queue("stand", {.loop = true});
  for (int i = 0; i < 60; ++i) Director::instance().step();
  EXPECT_EQ(hits, 1);
  EXPECT_EQ(ends, std::vector<std::string>{"attack1"});
  EXPECT_EQ(lancer->current(), "stand");
}

// One clip a row, six poses from its start to its end, on a parchment ground.
void writeStrip(Scene* scene, const std::vector<std::string>& clips, const std::string& file) {
  constexpr int kColumns = 6;
  constexpr float kScale = 0.72f;
  scene->removeAllChildren();
  Director::instance().step();
  scene->addChild(std::make_unique<ColorLayer>(Color{231, 214, 176, 255}, Size{960, 640}), -1);
  for (size_t row = 0; row < clips.size(); ++row) {
    const float y = 640 - 160.0f * (row + 1) + 12;
    scene->addChild(std::make_unique<ColorLayer>(Color{190, 160, 112, 255}, Size{960, 2}))
        ->setPosition(0, y);
    for (int column = 0; column < kColumns; ++column) {
      auto* figure = scene->add<SkeletonNode>("heroes/Lancer", kScale);
      ASSERT_TRUE(figure->valid());
      figure->setPaused(true);  // posed by hand below, not by the frame loop
      figure->setPosition(80 + 160.0f * column, y);
      figure->play(clips[row]);
      const float duration = figure->skeleton()->data().findClip(clips[row])->duration;
      figure->advance(duration * column / (kColumns - 1));
    }
  }
  ASSERT_TRUE(Director::instance().screenshot(BakedArtTest::shot(file)));
}

TEST_F(HeroRigTest, WritesAFrameStripOfEveryClip) {
  writeStrip(scene_, {"stand", "run", "attack1", "die"}, "lancer_strip.png");
  writeStrip(scene_, {"shouji", "win", "chuchang", "skill0"}, "lancer_strip_more.png");
  writeStrip(scene_, {"yun", "lichang"}, "lancer_strip_rest.png");
}

}  // namespace
}  // namespace hm
