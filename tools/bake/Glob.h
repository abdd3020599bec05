#pragma once
// File globs for stage inputs: "*" and "?" within one folder name, "**" across folders.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace hm::bake {

bool globMatch(std::string_view pattern, std::string_view path);

// Regular files under `root` matching any pattern and none of `exclude`, relative to
// `root` with forward slashes, sorted.
std::vector<std::string> globFiles(const std::filesystem::path& root,
                                   const std::vector<std::string>& patterns,
                                   const std::vector<std::string>& exclude = {});

}  // namespace hm::bake
