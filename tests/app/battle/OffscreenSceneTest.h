#pragma once
// The fixture of the battle tests that draw: an offscreen director with one empty scene on
// stage, and a log check that is set up before the director and outlives it.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Director.h"
#include "engine/scene/Node.h"
#include "support/LogCheck.h"

namespace hm::test {

class OffscreenSceneTest : public ::testing::Test {
 protected:
  OffscreenSceneTest() {
    Director::create({.offscreen = true});
    auto owned = std::make_unique<Scene>();
    scene_ = owned.get();
    Director::instance().replaceScene(std::move(owned));
    Director::instance().step();
  }
  ~OffscreenSceneTest() override { Director::destroy(); }

  LogCheck log_;
  Scene* scene_ = nullptr;
};

}  // namespace hm::test
