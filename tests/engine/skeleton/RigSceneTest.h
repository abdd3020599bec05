#pragma once
// What the tests that draw rigs share: an offscreen Director on their search roots with an
// empty scene running, and the shared rig library emptied on both sides of each test, so that
// every test reads its rigs afresh from its own roots.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "base/Lifetime.h"
#include "base/SearchPaths.h"
#include "engine/Director.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/RigLibrary.h"

namespace hm {

class RigSceneTest : public ::testing::Test {
 protected:
  void openScene(const DirectorOptions& options, std::vector<std::filesystem::path> roots) {
    Director::create(options);
    Director::instance().paths().setRoots(std::move(roots));
    RigLibrary::shared().clear();
    auto scene = std::make_unique<Scene>();
    scene_ = scene.get();
    Director::instance().replaceScene(std::move(scene));
    Director::instance().step();
  }
  void TearDown() override {
    Director::destroy();
    RigLibrary::shared().clear();
  }

  Scene* scene_ = nullptr;
  Lifetime owner_;
};

}  // namespace hm
