/*
 * Works out the config and data folders from the environment and creates folders for their owner
 * alone.
 */
#include "platform/PlatformPaths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace hm {

namespace fs = std::filesystem;

namespace {

constexpr const char* kAppFolder = "hearthmarch";

// Tries HOME, then the user's passwd entry, then the temporary folder, so a path comes back even
// without a home.
fs::path homeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return fs::temp_directory_path();
}

// An XDG base folder, taken only when absolute as the convention requires.
fs::path baseFolder(const char* variable, const fs::path& fallback) {
  // Unset, empty and relative values all fall through. With XDG_DATA_HOME unset and
  // HOME=/home/ann, the data folder becomes /home/ann/.local/share/hearthmarch.
  if (const char* value = std::getenv(variable); value && *value == '/') return value;
  return homeFolder() / fallback;
}

}  // namespace

PlatformPaths PlatformPaths::forCurrentUser() {
  return {baseFolder("XDG_CONFIG_HOME", ".config") / kAppFolder,
          baseFolder("XDG_DATA_HOME", fs::path(".local") / "share") / kAppFolder};
}

PlatformPaths PlatformPaths::under(const fs::path& root) {
  return {root / "config", root / "data"};
}

bool makeOwnerOnlyFolder(const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  // The result of create_directories is false for a folder that already exists, so the error code
  // is tested instead.
  if (ec || !fs::is_directory(folder, ec)) return false;
  return ::chmod(folder.c_str(), S_IRWXU) == 0;
}

}  // namespace hm
