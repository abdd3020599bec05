/*
 * Tests the settings file over its whole life: values are set in memory, written by flush() or on
 * close, and read back by a new object on the same file. Failures are staged as well, with a write
 * that stops halfway and a file that is not JSON. In both cases the old content must survive,
 * either in its place or under another name.
 */
#include <gtest/gtest.h>

#include "base/Log.h"
#include "base/SearchPaths.h"
#include "platform/Settings.h"
#include "platform/support/TempFolder.h"

namespace hm {
namespace {

namespace fs = std::filesystem;

TEST(Settings, KeepsTextsNumbersAndSwitchesAcrossAFlush) {
  test::TempFolder folder("settings_kinds");
  const fs::path file = folder.path() / "settings.json";
  {
    Settings settings({.file = file});
    EXPECT_EQ(settings.getString("bgm"), "");
    EXPECT_EQ(settings.getInteger("versionCode"), 0);
    settings.setString("bgm", "off");
    settings.setInteger("versionCode", 100);
    settings.setBool("battle_auto_7", true);
    settings.setString("language", "zh_TW");
    // The key was set and erased before any flush, so it must not appear in the file at all.
    settings.erase("language");
    ASSERT_TRUE(settings.flush());
    EXPECT_FALSE(settings.unflushed());
  }
  // The first object is closed by now, so these values come from the file.
  Settings again({.file = file});
  EXPECT_EQ(again.getString("bgm"), "off");
  EXPECT_EQ(again.getInteger("versionCode"), 100);
  EXPECT_TRUE(again.getBool("battle_auto_7"));
  EXPECT_FALSE(again.has("language"));
  // Wrong shapes read as the fallback, never as garbage.
  EXPECT_EQ(again.getInteger("bgm", -1), -1);
  EXPECT_EQ(again.getString("missing", "dflt"), "dflt");
}

TEST(Settings, AKillBetweenWriteAndRenameLosesNothing) {
  test::TempFolder folder("settings_kill");
  const fs::path file = folder.path() / "settings.json";
  {
    Settings settings({.file = file});
    settings.setString("username", "hero");
    ASSERT_TRUE(settings.flush());
  }
  {
    // The process dies after writing the temporary file and before renaming it; the writes
    // that follow (the one on close included) never reach the disk.
    int errors = 0;
    LogSink previous = setLogSink([&](LogLevel level, std::string_view, std::string_view) {
      errors += level == LogLevel::Error;
    });
    {
      // Replaces the real write: it leaves half of the text in a temporary file beside the
      // settings and returns false, so the settings file itself is not touched.
      Settings settings({.file = file, .write = [](const fs::path& path, std::string_view text) {
                           const fs::path temp = path.string() + ".tmp";
                           EXPECT_TRUE(writeFileAtomically(temp, text.substr(0, text.size() / 2)));
                           return false;
                         }});
      settings.setString("username", "other");
      EXPECT_FALSE(settings.flush());
      // The failed flush keeps the change marked as unflushed, so the object tries again when it
      // closes at the end of this block.
      EXPECT_TRUE(settings.unflushed());
    }
    setLogSink(std::move(previous));
    EXPECT_EQ(errors, 1);  // the lost write on close is reported, not swallowed
  }
  Settings after({.file = file});
  // The half-written temporary file still lies beside the real one and must be ignored when the
  // settings are loaded.
  EXPECT_EQ(after.getString("username"), "hero");
}

TEST(Settings, UnflushedChangesAreWrittenOnCloseAndABadFileIsKeptAside) {
  test::TempFolder folder("settings_close");
  const fs::path file = folder.path() / "settings.json";
  { Settings({.file = file}).setString("effect", "off"); }
  // The object above was destroyed at the end of its statement without a flush, so the value can
  // only come from the write on close.
  EXPECT_EQ(Settings({.file = file}).getString("effect"), "off");

  ASSERT_TRUE(writeFileAtomically(file, "{ not json"));
  Settings fresh({.file = file});
  EXPECT_FALSE(fresh.has("effect"));
  // The text that could not be parsed is kept under a second name, so starting again with empty
  // settings does not destroy it.
  EXPECT_EQ(readFile(file.string() + ".unreadable"), "{ not json");
}

}  // namespace
}  // namespace hm
