#pragma once
// A small project of sources in a fresh folder, baked by the registered stages into its own
// "baked" folder: what the bake tests build their cases on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/TempDir.h"
#include "tools/bake/Baker.h"
#include "tools/bake/Palette.h"
#include "tools/bake/Stage.h"

namespace hm::bake {

class BakeProject : public ::testing::Test {
 protected:
  BakeProject(const std::string& name, int jobs) : dir_(name), jobs_(jobs) {}

  void write(const std::string& name, const std::string& text) {
    std::filesystem::create_directories((root_ / name).parent_path());
    std::ofstream(root_ / name) << text;
  }

  // Bakes with the project's palette, which the case writes first.
  BakeReport bake() {
    auto palette = Palette::load((root_ / "res/palette.json").string());
    EXPECT_TRUE(palette) << palette.error();
    BakeContext context{root_, root_ / "baked", palette ? &*palette : nullptr};
    Baker baker(context, registeredStages());
    baker.setJobs(jobs_);
    return baker.run();
  }

  test::TempDir dir_;
  const std::filesystem::path root_{dir_.path()};

 private:
  int jobs_;
};

}  // namespace hm::bake
