/*
 * Takes XDG_DATA_HOME only when it is an absolute path, then a non-empty HOME, and otherwise
 * builds on the current folder.
 */
#include "realm/UserDataFolder.h"

#include <cstdlib>

namespace hm::realm {

std::filesystem::path defaultRealmFolder() {
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/') {
    return std::filesystem::path(data) / "hearthmarch" / "realm";
  }
  const char* home = std::getenv("HOME");
  const std::filesystem::path base = home && *home ? home : ".";
  return base / ".local" / "share" / "hearthmarch" / "realm";
}

}  // namespace hm::realm
