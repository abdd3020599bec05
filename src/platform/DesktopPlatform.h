#pragma once
// Everything the desktop build offers in place of a phone's native layer, opened once at
// start: the settings file, the credential store, the bridge, analytics and the crash log.
//
//   auto platform = DesktopPlatform::open({.paths = PlatformPaths::forCurrentUser()});
//   platform->settings().setString("bgm", "on");
//   platform->credentials().write(kTokenName, token);
//   std::string host = platform->remoteServerHost();
#include <memory>
#include <string>

#include "platform/CredentialStore.h"
#include "platform/FileAnalyticsSink.h"
#include "platform/FileCrashReporter.h"
#include "platform/GameAnalytics.h"
#include "platform/NativeValues.h"
#include "platform/PlatformBridge.h"
#include "platform/PlatformPaths.h"
#include "platform/Settings.h"
#include "platform/WritableFolder.h"

namespace hm {

class Clock;

struct DesktopPlatformOptions {
  PlatformPaths paths;
  bool tryKeyring = true;
  const Clock* clock = nullptr;  // stamps the local logs; the system clock when none
  // A bridge to use in place of the desktop one (tests pass a ScriptedBridge).
  std::unique_ptr<PlatformBridge> bridge;
};

class DesktopPlatform {
 public:
  static std::unique_ptr<DesktopPlatform> open(DesktopPlatformOptions options);
  // Only open() can make the key, so that every platform is made through it.
  class Key {
    friend class DesktopPlatform;
    Key() = default;
  };
  DesktopPlatform(Key, DesktopPlatformOptions& options);
  DesktopPlatform(const DesktopPlatform&) = delete;
  DesktopPlatform& operator=(const DesktopPlatform&) = delete;

  Settings& settings() { return *settings_; }
  CredentialStore& credentials() { return *credentials_; }
  PlatformBridge& bridge() { return *bridge_; }
  GameAnalytics& analytics() { return analytics_; }
  CrashReporter& crashReporter() { return crash_; }
  const PlatformPaths& paths() const { return paths_; }

  NativeValues native() const;
  // The game server's host; asked anew each time, as the settings may change under it.
  std::string remoteServerHost() const;
  // The writable folder: patches, caches and local logs go under it.
  const std::filesystem::path& writableFolder() const { return paths_.dataDir; }
  WritableFolder writable() const { return WritableFolder(paths_.dataDir); }

 private:
  PlatformPaths paths_;
  std::unique_ptr<Settings> settings_;
  std::unique_ptr<CredentialStore> credentials_;
  std::unique_ptr<PlatformBridge> bridge_;
  FileAnalyticsSink analyticsSink_;
  GameAnalytics analytics_;
  FileCrashReporter crash_;
};

}  // namespace hm
