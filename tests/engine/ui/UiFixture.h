#pragma once
// An offscreen Director at a chosen window size, with the project's resources and a scratch
// folder of layouts on the search paths. Every logged error fails the test unless the test
// takes it with expectError; touches go through the real routing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/Log.h"
#include "engine/Director.h"
#include "engine/scene/Node.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Widget.h"
#include "support/OffscreenScene.h"

namespace hm::testing {

class UiFixture : public test::OffscreenScene {
 protected:
  void SetUp() override { open(960, 640); }

  void TearDown() override {
    OffscreenScene::TearDown();
    LayoutLoader::shared().reload();
    setLogSink(std::move(previousSink_));
    std::filesystem::remove_all(scratch_);
    for (const std::string& error : errors_) ADD_FAILURE() << "logged error: " << error;
  }

  // (Re)opens the Director with a window of that many pixels and an empty scene.
  void open(int width, int height) {
    if (!sinkInstalled_) {
      previousSink_ = setLogSink([this](LogLevel level, std::string_view, std::string_view m) {
        if (level == LogLevel::Error) errors_.emplace_back(m);
      });
      sinkInstalled_ = true;
      // Tests run side by side in separate processes: one folder per process and fixture.
      static int fixtures = 0;
      scratch_ = std::filesystem::temp_directory_path() /
                 ("hm_ui_" + std::to_string(::getpid()) + "_" + std::to_string(++fixtures));
      std::filesystem::create_directories(scratch_);
    }
    // The search roots of the game, in its order: baked pictures, then the sources.
    openScene({.width = width, .height = height, .offscreen = true},
              {scratch_, HM_BAKED_DIR, std::filesystem::path(HM_SOURCE_DIR) / "res"});
    LayoutLoader::shared().reload();
  }

  // Writes layouts/<name>.xml into the scratch folder.
  void writeLayout(const std::string& name, const std::string& xml) {
    const auto file = scratch_ / "layouts" / (name + ".xml");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << xml;
  }

  // Loads a layout and puts it on the scene.
  Widget* show(const std::string& name) {
    auto root = LayoutLoader::shared().load(name);
    EXPECT_TRUE(root.ok()) << (root.ok() ? "" : root.error());
    if (!root.ok()) return nullptr;
    return scene_->addChild(std::move(*root));
  }

  // Takes the logged errors that contain `part`; true when there was one.
  bool expectError(const std::string& part) {
    const auto before = errors_.size();
    std::erase_if(errors_, [&](const std::string& e) { return e.find(part) != std::string::npos; });
    return errors_.size() < before;
  }

  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) Director::instance().step();
  }
  void touchAt(TouchPhase phase, Vec2 world, int finger = 0) {
    Director::instance().injectTouch(phase, Director::instance().worldToWindow(world), finger);
  }
  void tapAt(Vec2 world) {
    touchAt(TouchPhase::Began, world);
    touchAt(TouchPhase::Ended, world);
    step();
  }
  // The centre of a node in world points.
  static Vec2 centerOf(const Node& node) { return node.worldBounds().center(); }
  // A drag in `steps` moves, one frame apart.
  void drag(Vec2 from, Vec2 to, int steps = 10) {
    touchAt(TouchPhase::Began, from);
    for (int i = 1; i <= steps; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(steps);
      touchAt(TouchPhase::Moved, from + (to - from) * t);
      step();
    }
    touchAt(TouchPhase::Ended, to);
    step();
  }

  std::filesystem::path scratch_;
  std::vector<std::string> errors_;

 private:
  LogSink previousSink_;
  bool sinkInstalled_ = false;
};

}  // namespace hm::testing
