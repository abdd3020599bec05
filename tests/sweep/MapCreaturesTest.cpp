// Every creature of the region maps (the figures of art/map/<creature>/): each loads with the
// clip the map plays, and a sheet of all of them at the
// map's own size (and twice as large, to see the drawing) is written to the build's shots
// folder to be looked at.
#include <gtest/gtest.h>

#include <algorithm>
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

using MapCreatures = BakedArtTest;

constexpr float kMapScale = 0.4f;  // as the region map draws a creature in the way

std::vector<std::string> creatures() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(BakedArtTest::kSource / "art/map")) {
    if (fs::exists(entry.path() / "figure.json")) names.push_back(entry.path().filename());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(MapCreatures, EachLoadsWithTheClipTheMapPlaysAndIsDrawnInASheet) {
  const std::vector<std::string> names = creatures();
  ASSERT_FALSE(names.empty());
  constexpr int kColumns = 8;
  scene_->addChild(std::make_unique<ColorLayer>(Color{112, 150, 72, 255}, Size{960, 640}), -1);
  for (size_t i = 0; i < names.size(); ++i) {
    const size_t line = i / kColumns;
    const float column = static_cast<float>(i % kColumns);
    const float row = static_cast<float>(line);
    auto* big = scene_->add<SkeletonNode>("map/" + names[i], kMapScale * 2);
    ASSERT_TRUE(big->valid()) << names[i];
    ASSERT_TRUE(big->hasClip("stand")) << names[i];
    big->play("stand", true);
    big->setScale(-kMapScale * 2, kMapScale * 2);  // facing the road, as on the map
    big->setPosition(60 + 120 * column, 640 - 210 * (row + 1) + 70);
    auto* small = scene_->add<SkeletonNode>("map/" + names[i], kMapScale);
    small->play("stand", true);
    small->setScale(-kMapScale, kMapScale);
    small->setPosition(60 + 120 * column, 640 - 210 * (row + 1) + 12);
  }
  for (int i = 0; i < 20; ++i) Director::instance().step();
  ASSERT_TRUE(Director::instance().screenshot(BakedArtTest::shot("map_creatures.png")));
}

}  // namespace
}  // namespace hm
