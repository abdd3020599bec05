// The media showcase opens with its real rig, map and movie, and a tap moves the figure on to
// its next clip.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/Log.h"
#include "engine/Director.h"
#include "engine/dev/MediaDemo.h"
#include "engine/skeleton/SkeletonNode.h"

namespace hm {
namespace {

TEST(MediaDemoTest, ShowsTheRigTheMapAndTheMovie) {
  std::vector<std::string> errors;
  // Errors are collected rather than failing on the spot, so they can be checked together at the
  // end.
  LogSink previous = setLogSink([&](LogLevel level, std::string_view, std::string_view text) {
    if (level == LogLevel::Error) errors.emplace_back(text);
  });
  Director& director = Director::create({.offscreen = true});
  director.paths().setRoots(
      {std::filesystem::path(HM_BAKED_DIR), std::filesystem::path(HM_SOURCE_DIR) / "res"});
  auto owned = std::make_unique<MediaDemo>();
  // The scene moves into the director on the next line; this pointer is valid only while the
  // director holds it.
  MediaDemo* demo = owned.get();
  director.replaceScene(std::move(owned));
  for (int frame = 0; frame < 45; ++frame) director.step();
  ASSERT_TRUE(demo->figure()->valid());
  EXPECT_EQ(demo->clip(), "stand");

  const Vec2 onFigure = director.worldToWindow({170, 300});
  director.injectTouch(TouchPhase::Began, onFigure);
  director.injectTouch(TouchPhase::Ended, onFigure);
  director.step();
  EXPECT_EQ(demo->clip(), "run");
  EXPECT_EQ(demo->figure()->current(), "run");

  EXPECT_TRUE(director.screenshot(std::filesystem::temp_directory_path() / "hm_media_demo.png"));
  // The director goes down while the collecting sink is still set, so errors logged during
  // teardown count too. From here on demo dangles.
  Director::destroy();
  setLogSink(previous);
  // The streamed message is evaluated only on failure, so front() is not called on an empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace hm
