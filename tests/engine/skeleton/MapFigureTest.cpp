// The figures of the region maps' random points: every skeleton the random-event table names
// loads from the map animation folder and has the action its row loops, and a contact sheet
// of them all is written to the build's shots folder, to be looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/text/Label.h"
#include "tests/engine/art/BakedArtTest.h"

namespace hm {
namespace {

// Each skeleton named by any region's rows, with the action its rows loop.
std::set<std::pair<std::string, std::string>> namedFigures() {
  std::set<std::pair<std::string, std::string>> out;
  const Value table = BakedArtTest::table("basic_maps_random");
  for (const Value& region : table.items()) {
    for (const Value& row : region.items())
      out.emplace(row["skeleton"].text(), row["action"].text());
  }
  return out;
}

class MapFigureTest : public BakedArtTest {};

TEST_F(MapFigureTest, EveryRandomPointFigureLoadsWithTheActionItLoops) {
  const auto figures = namedFigures();
  ASSERT_GT(figures.size(), 20u);
  for (const auto& [skeleton, action] : figures) {
    auto* figure = scene_->add<SkeletonNode>("map/" + skeleton);
    ASSERT_NE(figure->skeleton(), nullptr) << skeleton;
    EXPECT_NE(figure->skeleton()->data().findClip(action), nullptr) << skeleton << " " << action;
    figure->removeFromParent();
  }
}

TEST_F(MapFigureTest, WritesAContactSheet) {
  std::vector<std::string> names;
  for (const auto& [skeleton, action] : namedFigures()) {
    if (std::find(names.begin(), names.end(), skeleton) == names.end()) names.push_back(skeleton);
  }
  scene_->addChild(std::make_unique<ColorLayer>(Color{120, 168, 92, 255}, Size{960, 640}), -1);
  for (size_t i = 0; i < names.size() && i < 40; ++i) {
    const size_t row = i / 8;
    const float x = 60 + 120.0f * (i % 8);
    const float ground = 640 - 128.0f * (row + 1) + 30;
    auto* figure = scene_->add<SkeletonNode>("map/" + names[i]);
    const SkeletonData& data = figure->skeleton()->data();
    // As on the map: a figure is about as tall as two cells.
    figure->setScale(std::min({0.5f, 100 / data.width, 84 / data.height}));
    figure->setPaused(true);
    figure->setPosition(x, ground);
    figure->play("stand", true);
    figure->advance(0.3);
    auto* label = scene_->add<Label>(names[i], 13, "Title");
    label->setTextColor({40, 28, 16, 255});
    label->setAnchor({0.5f, 1});
    label->setPosition(x, ground - 4);
  }
  ASSERT_TRUE(Director::instance().screenshot(BakedArtTest::shot("map_figures.png")));
}

}  // namespace
}  // namespace hm
