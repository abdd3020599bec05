#pragma once
// The values a phone build asks its native layer for. On the desktop they are constants of
// the build or keys of the settings file, which also carries the game server's host, the
// distribution channel and the app configuration; pointing the game at another server is one
// line of that file.
#include <string>

namespace hm {

struct NativeValues {
  int appVersionCode = 0;
  std::string platformName;    // the distribution channel
  std::string deviceLanguage;  // a language code such as "zh_CN"
  int codeWidth = 64;          // 32 or 64
  // Phone builds ask the bridge's "getClientPlatform" for the channel name and fall back to
  // `platformName`. Desktop builds have no native side to ask and report `platformName`, as
  // the Windows build reports "local".
  bool asksBridgeForPlatform = false;
};

// Keys of the desktop settings file, with the defaults written at the first start.
namespace desktop_keys {
inline constexpr const char* kServerHost = "serverHost";
inline constexpr const char* kChannel = "channel";
inline constexpr const char* kAppConfig = "appConfig";
inline constexpr const char* kDeviceLanguage = "deviceLanguage";
inline constexpr const char* kAnalyticsAppId = "analyticsAppId";
}  // namespace desktop_keys

// The local realm on loopback, where `./run` starts it.
inline constexpr const char* kDefaultServerHost = "127.0.0.1:8765";
inline constexpr const char* kDefaultChannel = "local";
inline constexpr const char* kDefaultDeviceLanguage = "zh_CN";
// The analytics service knows the app by an id of 32 upper-case hexadecimal digits. It names
// the app, it unlocks nothing; a build for a real service sets its own in the settings.
inline constexpr const char* kDefaultAnalyticsAppId = "4865617274686D617263682D44657621";
// Above 10, so that the build registers for the platform's account switch and exit events.
inline constexpr int kDesktopVersionCode = 100;

}  // namespace hm
