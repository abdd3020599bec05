#pragma once
// Where the realm keeps its file by default: beside the game's own writable folder in the
// user's data folder ($XDG_DATA_HOME/hearthmarch/realm, or ~/.local/share/hearthmarch/realm).
#include <filesystem>

namespace hm::realm {

std::filesystem::path defaultRealmFolder();

}  // namespace hm::realm
