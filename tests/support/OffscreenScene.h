#pragma once
// The stage of the tests that draw: an offscreen Director searching the given roots, with one
// empty scene running and a first frame stepped, so that what a test adds to `scene_` is in a
// live tree. The Director goes in TearDown.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/Director.h"
#include "engine/scene/Node.h"

namespace hm::test {

class OffscreenScene : public ::testing::Test {
 protected:
  // No roots keeps the Director's own.
  void openScene(const DirectorOptions& options = {.offscreen = true},
                 std::vector<std::filesystem::path> roots = {}) {
    Director& director = Director::create(options);
    if (!roots.empty()) director.paths().setRoots(std::move(roots));
    auto scene = std::make_unique<Scene>();
    scene_ = scene.get();
    director.replaceScene(std::move(scene));
    director.step();
  }
  void TearDown() override { Director::destroy(); }

  Scene* scene_ = nullptr;
};

}  // namespace hm::test
