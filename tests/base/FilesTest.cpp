/*
 * Checks lookup through ordered roots and whole-file writes against real files. Each test gets a
 * fresh tree where patch and shipped hold the same image name, while secret.txt exists outside
 * both, so a lookup that escapes a root would really find something.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "base/SearchPaths.h"

namespace hm {
namespace {

namespace fs = std::filesystem;

class Files : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps parallel runs apart, and the removal clears what an earlier run with
    // the same id left.
    root = fs::temp_directory_path() / ("hm_files_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "patch" / "images");
    fs::create_directories(root / "shipped" / "images");
    ASSERT_TRUE(writeFileAtomically(root / "shipped" / "images" / "a.png", "shipped"));
    ASSERT_TRUE(writeFileAtomically(root / "patch" / "images" / "a.png", "patched"));
    ASSERT_TRUE(writeFileAtomically(root / "secret.txt", "secret"));
  }
  void TearDown() override { fs::remove_all(root); }
  fs::path root;
};

TEST_F(Files, FirstRootWinsAndNamesCannotLeaveTheRoots) {
  SearchPaths paths;
  paths.setRoots({root / "patch", root / "shipped"});
  EXPECT_EQ(readFile(*paths.resolve("images/a.png")), "patched");
  // From shipped, images/../../secret.txt would climb to the real secret.txt; the empty name, the
  // doubled slash and the backslash are refused too.
  for (const char* bad :
       {"../secret.txt", "/etc/passwd", "images/../../secret.txt", "", "a//b", "images\\a.png"}) {
    EXPECT_FALSE(paths.resolve(bad).has_value()) << bad;
  }
  // The name below has no parent step, so only resolving the link shows that it leaves the root.
  fs::create_directory_symlink(root, root / "shipped" / "out");
  EXPECT_FALSE(paths.resolve("out/secret.txt").has_value());
}

TEST_F(Files, AtomicWritesReplaceWholeFiles) {
  const fs::path file = root / "settings.json";
  ASSERT_TRUE(writeFileAtomically(file, "first"));
  ASSERT_TRUE(writeFileAtomically(file, "second"));
  EXPECT_EQ(readFile(file), "second");
  EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
}

// A rename that cannot happen is a failure and leaves neither the temporary nor a change; the
// folder sync that makes a rename durable reports a folder it cannot reach.
TEST_F(Files, AFailedAtomicWriteLeavesNothingBehind) {
  // A file cannot be renamed over a folder, which forces the failure after valid input.
  const fs::path occupied = root / "occupied";
  fs::create_directories(occupied / "inside");
  EXPECT_FALSE(writeFileAtomically(occupied, "file over a folder"));
  EXPECT_TRUE(fs::is_directory(occupied / "inside"));
  EXPECT_FALSE(fs::exists(occupied.string() + ".tmp"));

  EXPECT_TRUE(syncFolder(root));
  EXPECT_FALSE(syncFolder(root / "missing"));
  EXPECT_FALSE(syncFolder(root / "secret.txt"));
}

}  // namespace
}  // namespace hm
