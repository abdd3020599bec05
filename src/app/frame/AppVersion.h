#pragma once
// The version a player is shown: the version text and the build revision of the shipped (or
// patched) files, from their "app_version.json". The splash screen and the settings screen
// both read it here, so that they always name the same build; it is read again each time,
// since a patch replaces the file.
#include <string>

namespace hm {

struct AppVersion {
  std::string version;   // "1.0.0"
  std::string revision;  // the build revision the patch list is asked for
};

// Logs an error and gives empty texts when the file is missing or cannot be read.
AppVersion readAppVersion();

}  // namespace hm
