/*
 * Tests where the sign-in token is kept: in a credentials file that only its owner can read, and
 * not in the settings file or the log. Opening the platform moves a token found in the settings
 * into the credential store, unless the store already holds one. The tests open the same folder
 * repeatedly, so each later platform sees only what the earlier one left on disk.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "base/Log.h"
#include "base/SearchPaths.h"
#include "platform/DesktopPlatform.h"
#include "platform/FileCredentialStore.h"
#include "platform/support/TempFolder.h"

namespace hm {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSecret = "tok-5f3a9c";

// Masks the mode down to the nine permission bits, so a regular file with mode 0100600 gives 0600.
unsigned modeOf(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 0777;
}

std::unique_ptr<DesktopPlatform> openPlatform(const fs::path& root) {
  // With the keyring turned off the tokens go to the file store, which the tests can inspect and
  // which leaves the user's own keyring alone.
  return DesktopPlatform::open({.paths = PlatformPaths::under(root), .tryKeyring = false});
}

TEST(Credentials, TheTokenNeverReachesTheSettingsFileAndItsFileIsOwnerOnly) {
  test::TempFolder folder("cred_store");
  {
    auto platform = openPlatform(folder.path());
    EXPECT_EQ(platform->credentials().kind(), "file");
    ASSERT_TRUE(platform->credentials().write(kTokenName, kSecret));
    platform->settings().setString("username", "hero");
    ASSERT_TRUE(platform->settings().flush());
  }
  auto platform = openPlatform(folder.path());
  EXPECT_EQ(platform->credentials().read(kTokenName), kSecret);
  const fs::path settingsFile = platform->paths().settingsFile();
  // Searches the raw text of the file, so the token would be found under whatever key it was
  // written.
  EXPECT_EQ(readFile(settingsFile)->find(kSecret), std::string::npos);
  const fs::path credentialFile = platform->paths().dataDir / "credentials.json";
  EXPECT_EQ(modeOf(credentialFile), 0600u);
  EXPECT_EQ(modeOf(platform->paths().dataDir), 0700u);

  // Emptying the token (sign-out, account switch) leaves nothing to read.
  ASSERT_TRUE(platform->credentials().write(kTokenName, ""));
  // Writing an empty text makes the token absent: read() gives no value, not an empty string.
  EXPECT_FALSE(platform->credentials().read(kTokenName).has_value());
}

TEST(Credentials, APlainTokenIsMovedOnceAndNeverLogged) {
  test::TempFolder folder("cred_move");
  const PlatformPaths paths = PlatformPaths::under(folder.path());
  ASSERT_TRUE(writeFileAtomically(
      paths.settingsFile(), std::string("{\"token\": \"") + kSecret + "\", \"bgm\": \"off\"}"));
  std::string logged;
  // The sink holds a reference to the local text, so the previous one must be put back before this
  // test returns. For that reason no ASSERT, which could return early, stands in between.
  LogSink previous =
      setLogSink([&](LogLevel, std::string_view, std::string_view message) { logged += message; });
  {
    auto platform = openPlatform(folder.path());
    // Opening the platform has already done the move: the token is in the store and gone from the
    // settings, while other keys such as bgm stay.
    EXPECT_EQ(platform->credentials().read(kTokenName), kSecret);
    EXPECT_FALSE(platform->settings().has(kTokenName));
    EXPECT_EQ(platform->settings().getString("bgm"), "off");
  }
  setLogSink(std::move(previous));
  EXPECT_EQ(logged.find(kSecret), std::string::npos);
  EXPECT_EQ(readFile(paths.settingsFile())->find(kSecret), std::string::npos);

  // A later sign-in replaced the token; a stale plain copy never overwrites it.
  {
    auto platform = openPlatform(folder.path());
    ASSERT_TRUE(platform->credentials().write(kTokenName, "newer"));
    // Plants a plain copy beside a newer stored token. The next start must drop the copy and keep
    // "newer".
    platform->settings().setString(kTokenName, "stale");
  }
  auto platform = openPlatform(folder.path());
  EXPECT_EQ(platform->credentials().read(kTokenName), "newer");
  EXPECT_FALSE(platform->settings().has(kTokenName));
}

TEST(Credentials, AFileWidenedByAnotherHandIsNarrowedAgain) {
  test::TempFolder folder("cred_mode");
  const fs::path file = folder.path() / "credentials.json";
  ASSERT_TRUE(writeFileAtomically(file, "{\"token\": \"x\"}"));
  ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
  LogSink previous = setLogSink(nullptr);
  // The constructor itself must narrow the mode from 0644 to 0600, since the check comes before
  // the first read.
  FileCredentialStore store(file);
  setLogSink(std::move(previous));
  EXPECT_EQ(modeOf(file), 0600u);
  EXPECT_EQ(store.read("token"), "x");
}

}  // namespace
}  // namespace hm
