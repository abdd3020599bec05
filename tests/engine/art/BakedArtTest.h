#pragma once
// What the tests of the baked art share: a scene on the baked folder, drawn at two pixels a
// point, with rigs loaded afresh; the game's tables read as they stand; and the folder beside
// the baked one where shots are written to be looked at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/Json.h"
#include "base/SearchPaths.h"
#include "tests/engine/skeleton/RigSceneTest.h"

namespace hm {

class BakedArtTest : public RigSceneTest {
 public:
  static inline const std::filesystem::path kBaked = HM_BAKED_DIR;
  static inline const std::filesystem::path kSource = HM_SOURCE_DIR;
  static constexpr double kFrame = 1.0 / 30;  // one battle frame

  // A table of languages/zh_CN/tables/ as JSON.
  static Value table(const std::string& name) {
    const auto text = readFile(kSource / ("languages/zh_CN/tables/" + name + ".json"));
    Result<Value> parsed = parseJson(text.value_or(""));
    EXPECT_TRUE(parsed) << name;
    return parsed ? *parsed : Value();
  }

  static std::filesystem::path shot(const std::string& file) {
    return kBaked.parent_path() / "shots" / file;
  }

 protected:
  void SetUp() override {
    openScene({.width = 1920, .height = 1280, .offscreen = true}, {kBaked, kSource / "res"});
  }
};

}  // namespace hm
