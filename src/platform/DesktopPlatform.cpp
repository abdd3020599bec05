/*
 * Sets up the desktop's services in a fixed order: settings first, then the credential store and
 * the logs, and the bridge last because its app configuration comes from the settings. Defaults
 * are written and a plain token is moved before open() returns.
 */
#include "platform/DesktopPlatform.h"

#include "base/Log.h"
#include "platform/DesktopBridge.h"

namespace hm {

namespace {

void writeDefaults(Settings& settings) {
  const std::pair<const char*, const char*> defaults[] = {
      {desktop_keys::kServerHost, kDefaultServerHost},
      {desktop_keys::kChannel, kDefaultChannel},
      {desktop_keys::kAppConfig, ""},
      {desktop_keys::kDeviceLanguage, kDefaultDeviceLanguage},
      {desktop_keys::kAnalyticsAppId, kDefaultAnalyticsAppId},
  };
  for (const auto& [key, value] : defaults) {
    // Only missing keys are filled, so a host the user has set survives every later start.
    if (!settings.has(key)) settings.setString(key, value);
  }
  // A failed flush is only logged, and the start goes on.
  if (Status status = settings.flush(); !status) logWarning("DesktopPlatform", status.error());
}

}  // namespace

std::unique_ptr<DesktopPlatform> DesktopPlatform::open(DesktopPlatformOptions options) {
  return std::make_unique<DesktopPlatform>(Key(), options);
}

// Members are built in declaration order: paths_ must come first because the others take their
// files from it, and analyticsSink_ must precede analytics_, which keeps a reference to it.
DesktopPlatform::DesktopPlatform(Key, DesktopPlatformOptions& options)
    : paths_(options.paths),
      settings_(std::make_unique<Settings>(SettingsOptions{.file = paths_.settingsFile()})),
      credentials_(
          openCredentialStore({.fileFolder = paths_.dataDir, .tryKeyring = options.tryKeyring})),
      analyticsSink_({.file = paths_.dataDir / "logs" / "analytics.log", .clock = options.clock}),
      analytics_(analyticsSink_),
      crash_({.file = paths_.dataDir / "logs" / "crash.log", .clock = options.clock}) {
  // The folders come before the flush in writeDefaults, which writes inside configDir.
  makeOwnerOnlyFolder(paths_.configDir);
  makeOwnerOnlyFolder(paths_.dataDir);
  writeDefaults(*settings_);
  movePlainToken(*settings_, *credentials_);
  // The desktop bridge keeps this text, so a later change of appConfig does not reach it.
  bridge_ = options.bridge
                ? std::move(options.bridge)
                : std::make_unique<DesktopBridge>(settings_->getString(desktop_keys::kAppConfig));
}

NativeValues DesktopPlatform::native() const {
  return {
      .appVersionCode = kDesktopVersionCode,
      .platformName = settings_->getString(desktop_keys::kChannel, kDefaultChannel),
      .deviceLanguage = settings_->getString(desktop_keys::kDeviceLanguage, kDefaultDeviceLanguage),
      .codeWidth = static_cast<int>(sizeof(void*) * 8)};
}

std::string DesktopPlatform::remoteServerHost() const {
  return settings_->getString(desktop_keys::kServerHost);
}

}  // namespace hm
