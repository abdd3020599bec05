#pragma once
// The stage the map tests draw on: an offscreen director reading the baked pictures and the
// project's resources, one empty scene, and a log that fails the test on any error.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/Log.h"
#include "support/OffscreenScene.h"

namespace hm {

class MapSceneTest : public test::OffscreenScene {
 protected:
  void SetUp() override {
    previous_ = setLogSink([this](LogLevel level, std::string_view, std::string_view text) {
      if (level == LogLevel::Error) errors_.emplace_back(text);
    });
    openScene({.offscreen = true},
              {std::filesystem::path(HM_BAKED_DIR), std::filesystem::path(HM_SOURCE_DIR) / "res"});
  }
  void TearDown() override {
    OffscreenScene::TearDown();
    setLogSink(previous_);
    EXPECT_TRUE(errors_.empty()) << errors_.front();
  }

  std::vector<std::string> errors_;
  LogSink previous_;
};

}  // namespace hm
