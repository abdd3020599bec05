/*
 * Tests the folder the game may write to, and above all what it may delete. When the app's version
 * code differs from the stored one, the caches with the patches in them are removed and the new
 * code is saved. Every removal by name must stay inside the folder, whether the way out is a path
 * or a link.
 */
#include <gtest/gtest.h>

#include "base/Log.h"
#include "base/SearchPaths.h"
#include "platform/DesktopPlatform.h"
#include "platform/WritableFolder.h"
#include "platform/support/TempFolder.h"

namespace hm {
namespace {

namespace fs = std::filesystem;

TEST(WritableFolder, ANewAppVersionThrowsThePatchesAwayOnceAndTheFirstStartToo) {
  test::TempFolder folder("writable_version");
  auto platform =
      DesktopPlatform::open({.paths = PlatformPaths::under(folder.path()), .tryKeyring = false});
  const WritableFolder writable = platform->writable();
  Settings& settings = platform->settings();

  // The first start: no code stored, no caches yet.
  EXPECT_TRUE(writable.clearCachesOnNewVersion(settings, 100));
  // A missing code reads as 0, which differs from 100, so the first start counts as a new version.
  // The code is flushed at once, as the next line checks.
  EXPECT_EQ(settings.getInteger(kVersionCodeKey), 100);
  EXPECT_FALSE(settings.unflushed());

  const fs::path patched = writable.patchFiles() / "res" / "images" / "a.png";
  ASSERT_TRUE(writeFileAtomically(patched, "patched"));
  // This file lies in the writable folder but outside the caches, so it must outlive the clearing.
  ASSERT_TRUE(writeFileAtomically(writable.root() / "logs" / "keep.log", "kept"));
  EXPECT_FALSE(writable.clearCachesOnNewVersion(settings, 100));
  EXPECT_TRUE(fs::exists(patched));

  EXPECT_TRUE(writable.clearCachesOnNewVersion(settings, 101));
  EXPECT_FALSE(fs::exists(writable.caches()));
  EXPECT_TRUE(fs::exists(writable.root() / "logs" / "keep.log"));
  // A second Settings object reads the file from disk, which shows that the new code was saved and
  // not only set in memory.
  EXPECT_EQ(Settings({.file = settings.file()}).getInteger(kVersionCodeKey), 101);
}

TEST(WritableFolder, RemovesOnlyInsideItself) {
  test::TempFolder folder("writable_remove");
  const WritableFolder writable(folder.path() / "data");
  const fs::path outside = folder.path() / "outside";
  ASSERT_TRUE(writeFileAtomically(outside / "precious.txt", "x"));
  ASSERT_TRUE(writeFileAtomically(writable.root() / "caches" / "files" / "a.txt", "a"));
  fs::create_directory_symlink(outside, writable.root() / "caches" / "link");

  // "caches/link/x" looks like a path inside the folder but leads out through the link. The empty
  // name would mean the whole folder, so it is refused too.
  for (const char* name : {"../outside", "/tmp", "", "caches/../../outside", "caches/link/x"}) {
    EXPECT_FALSE(writable.removeFolder(name)) << name;
  }
  // A folder that is not there counts as removed, so callers need not check first.
  EXPECT_TRUE(writable.removeFolder("missing/folder"));
  EXPECT_FALSE(writable.fullPath("../outside").has_value());
  // fullPath resolves links, so the expected path is resolved too; the temporary folder may itself
  // be reached through a link.
  EXPECT_EQ(writable.fullPath("caches/files/a.txt"),
            fs::weakly_canonical(writable.root() / "caches" / "files" / "a.txt"));

  // Removing the caches takes the link away, never what it points to.
  EXPECT_TRUE(writable.removeFolder("caches"));
  EXPECT_FALSE(fs::exists(writable.caches()));
  EXPECT_TRUE(fs::exists(outside / "precious.txt"));
}

}  // namespace
}  // namespace hm
