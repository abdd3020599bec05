#pragma once
// Where the desktop build keeps its files: the settings under the user's config folder, and
// the writable folder (downloaded patches, the credential file, the analytics and crash logs)
// under the user's data folder. Both are owner-only.
#include <filesystem>

namespace hm {

struct PlatformPaths {
  std::filesystem::path configDir;  // settings.json
  std::filesystem::path dataDir;    // the writable folder

  // $XDG_CONFIG_HOME/hearthmarch and $XDG_DATA_HOME/hearthmarch, with the usual fallbacks
  // under the home folder.
  static PlatformPaths forCurrentUser();
  // Both folders under one root, for tests and portable set-ups.
  static PlatformPaths under(const std::filesystem::path& root);

  std::filesystem::path settingsFile() const { return configDir / "settings.json"; }
};

// Creates the folder and its parents; the folder itself is made owner-only.
bool makeOwnerOnlyFolder(const std::filesystem::path& folder);

}  // namespace hm
