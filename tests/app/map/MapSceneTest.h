#pragma once
// The stage the map tests draw on: an offscreen director reading the baked pictures and the
// project's resources, one empty scene, and a log that fails the test on any error.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/Log.h"
#include "engine/Director.h"

namespace hm {

class MapSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = setLogSink([this](LogLevel level, std::string_view, std::string_view text) {
      if (level == LogLevel::Error) errors_.emplace_back(text);
    });
    Director& director = Director::create({.offscreen = true});
    director.paths().setRoots(
        {std::filesystem::path(HM_BAKED_DIR), std::filesystem::path(HM_SOURCE_DIR) / "res"});
    auto scene = std::make_unique<Scene>();
    scene_ = scene.get();
    director.replaceScene(std::move(scene));
    director.step();
  }
  void TearDown() override {
    Director::destroy();
    setLogSink(previous_);
    EXPECT_TRUE(errors_.empty()) << errors_.front();
  }

  Scene* scene_ = nullptr;
  std::vector<std::string> errors_;
  LogSink previous_;
};

}  // namespace hm
