// Rigs found by name on shared bases and clip sets, and skeletons in a real scene: drawing
// with tint and mirroring, riders on bones, removal after a last clip, the reach of a clip.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/Log.h"
#include "base/SearchPaths.h"
#include "engine/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/RigLibrary.h"
#include "engine/skeleton/SkeletonNode.h"
#include "tests/engine/skeleton/RigSceneTest.h"

namespace hm {
namespace {

namespace fs = std::filesystem;

// A base rig with one 40 × 60 block on a hip bone, a shared clip set, and a figure on it.
class RigFolder {
 public:
  RigFolder() : root_(fs::temp_directory_path() / ("hm_rigs_" + std::to_string(::getpid()))) {
    fs::remove_all(root_);
    write("rigs/block.json", R"({"rig": 1, "name": "block", "clipSet": "block",
      "bounds": [-20, 0, 40, 100],
      "bones": [{"name": "root"}, {"name": "hip", "parent": "root", "y": 30}],
      "slots": [{"name": "body", "bone": "hip", "attachment": "body"}],
      "skins": {"default": {"body": {"body": {"region": "white", "y": 30, "size": [40, 60]}}}},
      "events": {"hit": {"int": 2}}})");
    write("rigs/clips/block.json", R"({
      "hop": {"bones": {"hip": {"translate": [[0, 0, 0], [0.5, 0, 20], [1, 0, 0]]},
                        "cape": {"rotate": [[0, 0], [1, 10]]}},
              "events": [[0.5, "hit"]]},
      "stand": {"duration": 1}})");
    write("rigs/figures/red.json", R"({"rig": 1, "base": "block", "name": "red",
      "sheet": "sheet.json",
      "clips": {"stand": {"duration": 2}}})");
    write("rigs/broken.json", R"({"rig": 1, "base": "nowhere"})");
    write("rigs/badclips.json", R"({"rig": 1, "base": "block", "clipSet": "bad"})");
    write("rigs/clips/bad.json", R"({"hop": {"events": [[-1, "hit"]]}})");
    write("sheet.json", R"({"image": "white.bmp", "density": 1,
      "frames": {"white": {"x": 0, "y": 0, "w": 8, "h": 8}}})");
    // The sheet's picture and its twin of twice the pixels, for figures built enlarged.
    for (const int side : {8, 16}) {
      SDL_Surface* white =
          SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
      SDL_FillRect(white, nullptr, SDL_MapRGBA(white->format, 255, 255, 255, 255));
      SDL_SaveBMP(white, (root_ / (side == 8 ? "white.bmp" : "white@2x.bmp")).c_str());
      SDL_FreeSurface(white);
    }
    paths_.setRoots({root_});
  }
  ~RigFolder() { fs::remove_all(root_); }

  const fs::path& root() const { return root_; }
  const SearchPaths& paths() const { return paths_; }
  // Another figure on the block, "figures/<name>".
  void addFigure(const std::string& name) {
    write("rigs/figures/" + name + ".json", R"({"rig": 1, "base": "block"})");
  }

 private:
  void write(const std::string& name, const std::string& text) {
    fs::create_directories((root_ / name).parent_path());
    std::ofstream(root_ / name) << text;
  }
  fs::path root_;
  SearchPaths paths_;
};

// Collects logged errors for the test's lifetime.
class ErrorLog {
 public:
  ErrorLog() {
    previous_ = setLogSink([this](LogLevel level, std::string_view, std::string_view message) {
      if (level == LogLevel::Error) errors.emplace_back(message);
    });
  }
  ~ErrorLog() { setLogSink(previous_); }
  std::vector<std::string> errors;

 private:
  LogSink previous_;
};

TEST(RigLibrary, AFigureTakesItsBaseAndSharedClipsAndOverridesByName) {
  RigFolder folder;
  RigLibrary library;
  auto red = library.load("figures/red", folder.paths());
  ASSERT_NE(red, nullptr);
  EXPECT_EQ(red->name, "red");
  EXPECT_EQ(red->sheet, "sheet.json");
  ASSERT_EQ(red->bones.size(), 2u);
  ASSERT_NE(red->findClip("hop"), nullptr);
  EXPECT_EQ(red->findClip("hop")->bones.size(), 1u);     // the cape this rig lacks is skipped
  EXPECT_FLOAT_EQ(red->findClip("stand")->duration, 2);  // its own clip wins
  EXPECT_EQ(red->findEvent("hit")->intValue, 2);
  EXPECT_EQ(library.load("figures/red", folder.paths()), red);  // shared, not reloaded
}

// Over a long session the figures of closed screens go, the least recently asked for first,
// while a rig a figure holds stays whatever the bound.
TEST(RigLibrary, KeepsOnlyTheMostRecentlyAskedForRigsNobodyHolds) {
  RigFolder folder;
  for (const char* name : {"f0", "f1", "f2", "f3", "f4"}) folder.addFigure(name);
  RigLibrary library(2);
  const auto held = library.load("figures/f0", folder.paths());
  const std::weak_ptr<const SkeletonData> f1 = library.load("figures/f1", folder.paths());
  const std::weak_ptr<const SkeletonData> f2 = library.load("figures/f2", folder.paths());
  (void)library.load("figures/f1", folder.paths());  // f1 is now more recent than f2
  (void)library.load("figures/f3", folder.paths());
  EXPECT_EQ(library.size(), 4u);  // two unused before f3 came: nothing went
  EXPECT_EQ(library.unused(), 3u);
  (void)library.load("figures/f4", folder.paths());  // f1, f2 and f3 unused: f2 goes
  EXPECT_TRUE(f2.expired());
  EXPECT_FALSE(f1.expired());
  EXPECT_EQ(library.size(), 4u);
  EXPECT_EQ(library.load("figures/f0", folder.paths()), held);
  // The dropped rig builds again when asked for.
  EXPECT_NE(library.load("figures/f2", folder.paths()), nullptr);
}

TEST(RigLibrary, ForgetsTheRigsNobodyHoldsOnceNotAskedForAWhile) {
  RigFolder folder;
  for (const char* name : {"f0", "f1", "f2"}) folder.addFigure(name);
  RigLibrary library;
  library.setNow(0);
  const auto held = library.load("figures/f0", folder.paths());
  const std::weak_ptr<const SkeletonData> old = library.load("figures/f1", folder.paths());
  library.setNow(50);
  const std::weak_ptr<const SkeletonData> recent = library.load("figures/f2", folder.paths());
  library.setNow(100);
  library.forgetUnseen(60);
  EXPECT_TRUE(old.expired());
  EXPECT_FALSE(recent.expired());
  EXPECT_EQ(library.load("figures/f0", folder.paths()), held);
  EXPECT_EQ(library.size(), 2u);
}

TEST(RigLibrary, ErrorsNameTheFileAndTheFault) {
  RigFolder folder;
  RigLibrary library;
  ErrorLog log;
  EXPECT_EQ(library.load("missing", folder.paths()), nullptr);
  EXPECT_EQ(library.load("broken", folder.paths()), nullptr);
  EXPECT_EQ(library.load("badclips", folder.paths()), nullptr);
  ASSERT_EQ(log.errors.size(), 3u);
  EXPECT_NE(log.errors[0].find("rigs/missing.json: no such file"), std::string::npos);
  EXPECT_NE(log.errors[1].find("rigs/broken.json: base: rigs/nowhere.json"), std::string::npos)
      << log.errors[1];
  EXPECT_NE(log.errors[2].find("rigs/clips/bad.json: clip 'hop': event at a negative time"),
            std::string::npos)
      << log.errors[2];
}

class SkeletonNodeTest : public RigSceneTest {
 protected:
  void SetUp() override { openScene({.offscreen = true}, {folder_.root()}); }
  void frames(int count) {
    for (int i = 0; i < count; ++i) Director::instance().step();
  }
  // The colour of the window pixel under a world point, from a fresh screenshot.
  SDL_Color pixelAt(Vec2 world) {
    const fs::path file = folder_.root() / "shot.png";
    EXPECT_TRUE(Director::instance().screenshot(file));
    SDL_Surface* loaded = IMG_Load(file.c_str());
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    const Vec2 p = Director::instance().worldToWindow(world);
    const auto* px = static_cast<const uint8_t*>(shot->pixels) +
                     static_cast<ptrdiff_t>(p.y) * shot->pitch + static_cast<ptrdiff_t>(p.x) * 4;
    const SDL_Color color{px[0], px[1], px[2], px[3]};
    SDL_FreeSurface(shot);
    return color;
  }

  RigFolder folder_;
};

TEST_F(SkeletonNodeTest, DrawsItsPicturesAtTheBonesWithTintAndMirror) {
  auto* figure = scene_->add<SkeletonNode>("figures/red", 2.0f);
  ASSERT_TRUE(figure->valid());
  figure->setPosition(200, 100);
  figure->setColor({255, 0, 0, 255});
  // The block is 80 × 120 at scale 2, its lower edge 60 above the feet.
  const SDL_Color inside = pixelAt({200 + 30, 100 + 120});
  EXPECT_EQ(inside.r, 255);
  EXPECT_EQ(inside.g, 0);
  const uint8_t background = pixelAt({200, 100 + 50}).r;  // under the block: nothing drawn
  EXPECT_LT(background, 100);
  figure->setScale(-1, 1);  // mirrored about its feet: the block now reaches left
  EXPECT_EQ(pixelAt({200 - 30, 220}).r, 255);
  figure->setOpacity(0);
  EXPECT_EQ(pixelAt({200 + 30, 220}).r, background);
}

// A figure shown once lets go of its rig and sheet at once, but never while it is drawn.
TEST_F(SkeletonNodeTest, ReleasingARigKeepsItWhileShownAndDropsItAndItsPicturesAfter) {
  TextureCache& textures = Director::instance().textures();
  auto* figure = scene_->add<SkeletonNode>("figures/red");
  frames(1);  // drawn: the sheet is loaded
  const size_t pictures = textures.size();
  SkeletonNode::release("figures/red");
  EXPECT_NE(RigLibrary::shared().find("figures/red"), nullptr);
  EXPECT_EQ(textures.size(), pictures);

  scene_->detachChild(figure);
  SkeletonNode::release("figures/red");
  EXPECT_EQ(RigLibrary::shared().find("figures/red"), nullptr);
  EXPECT_EQ(textures.size(), pictures - 1);
  EXPECT_TRUE(scene_->add<SkeletonNode>("figures/red")->valid());  // builds again when asked
}

// A scene warms a rig as its figures will be built: one built enlarged draws from the sharper
// twins, so those are what warming it at that size decodes, and its first draw decodes nothing.
TEST_F(SkeletonNodeTest, PreloadingWarmsThePicturesAFigureOfThatSizeDraws) {
  TextureCache& textures = Director::instance().textures();
  for (const float scale : {1.0f, 2.0f}) {
    SCOPED_TRACE(scale);
    {
      const SkeletonNode::Preloaded warm = SkeletonNode::preload("figures/red", scale);
      ASSERT_EQ(warm.frames.size(), 1u);
      EXPECT_EQ(warm.frames[0].texture->density(), scale > 1.5f ? 2 : 1);
      const size_t pictures = textures.size();
      auto* figure = scene_->add<SkeletonNode>("figures/red", scale);
      frames(1);
      EXPECT_EQ(textures.size(), pictures) << "the first draw decoded a picture";
      scene_->detachChild(figure);
    }
    SkeletonNode::release("figures/red");
    ASSERT_EQ(textures.size(), 0u);
  }
}

TEST_F(SkeletonNodeTest, PlaysOnTheFrameLoopAndRidersFollowTheirBone) {
  auto* figure = scene_->add<SkeletonNode>("figures/red");
  std::vector<std::string> heard;
  figure->onEvent(owner_, [&](const SkeletonEvent& e) {
    heard.push_back(e.name + ":" + std::to_string(e.intValue));
  });
  figure->onComplete(owner_, [&](const ClipNotice& n) { heard.push_back("complete:" + n.clip); });
  figure->onEnd(owner_, [&](const ClipNotice& n) { heard.push_back("end:" + n.clip); });
  Node* badge = figure->attachToBone("hip", std::make_unique<Node>());
  ASSERT_NE(badge, nullptr);
  EXPECT_FLOAT_EQ(badge->position().y, 30);
  figure->play("hop");
  figure->queue("stand", {.loop = true});
  frames(16);  // past half a second: the hit has fired and the hip is coming down from 20 up
  EXPECT_NEAR(badge->position().y, 30 + 20 * (1 - (16.0f / 30 - 0.5f) / 0.5f), 0.05);
  EXPECT_EQ(heard, (std::vector<std::string>{"hit:2"}));
  frames(15);
  EXPECT_EQ(figure->current(), "stand");
  EXPECT_EQ(heard, (std::vector<std::string>{"hit:2", "complete:hop", "end:hop"}));
  figure->setTimeScale(0);
  frames(90);  // a stopped clock moves nothing and ends nothing
  EXPECT_EQ(heard.size(), 3u);
  ErrorLog log;
  EXPECT_EQ(figure->attachToBone("tail", std::make_unique<Node>()), nullptr);
  EXPECT_EQ(log.errors.size(), 1u);
}

TEST_F(SkeletonNodeTest, RemoveOnAnimationEndLeavesTheFrameAfterTheClip) {
  auto* figure = scene_->add<SkeletonNode>("figures/red");
  const LifetimeWatch watch(figure->lifetime());
  figure->removeOnAnimationEnd("");  // no name: nothing changes
  figure->removeOnAnimationEnd("hop");
  frames(30);
  EXPECT_TRUE(watch.alive());
  frames(3);
  EXPECT_FALSE(watch.alive());
}

// A hop lifts the block 20 points halfway through: its reach is the still block and that.
TEST_F(SkeletonNodeTest, ReachCoversWhatAClipDrawsThroughItsLength) {
  auto* figure = scene_->add<SkeletonNode>("figures/red");
  const Rect still = figure->poseBounds();
  ASSERT_GT(still.height, 0);
  const Rect hop = figure->reach("hop");
  EXPECT_FLOAT_EQ(hop.left(), still.left());
  EXPECT_FLOAT_EQ(hop.width, still.width);
  EXPECT_FLOAT_EQ(hop.bottom(), still.bottom());
  EXPECT_NEAR(hop.top(), still.top() + 20, 0.01);
  EXPECT_EQ(figure->current(), "hop");
  EXPECT_EQ(figure->poseBounds(), still) << "the clip starts again from its first pose";
  EXPECT_EQ(figure->reach("fly"), Rect{});
}

TEST_F(SkeletonNodeTest, AMissingRigIsAnErrorAndADeadNode) {
  ErrorLog log;
  auto* figure = scene_->add<SkeletonNode>("figures/nobody");
  EXPECT_FALSE(figure->valid());
  EXPECT_FALSE(figure->play("stand"));
  frames(2);
  ASSERT_EQ(log.errors.size(), 1u);
  EXPECT_NE(log.errors[0].find("rigs/figures/nobody.json"), std::string::npos);
}

}  // namespace
}  // namespace hm
