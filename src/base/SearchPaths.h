#pragma once
// Ordered folders in which resources are looked up, the first match winning. A name that
// would leave its root (absolute, "..", or through a link pointing outside) is refused, so
// that a name from a server or a patch can never reach another file.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hm {

// True for a relative name made only of ordinary parts: no root, no "..", no empty part.
bool isSafeRelativePath(std::string_view name);
// `root` / `name` when that stays inside `root` after links are followed, else nothing.
std::optional<std::filesystem::path> safeJoin(const std::filesystem::path& root,
                                              std::string_view name);

class SearchPaths {
 public:
  void setRoots(std::vector<std::filesystem::path> roots) { roots_ = std::move(roots); }
  void addRoot(std::filesystem::path root) { roots_.push_back(std::move(root)); }
  void prependRoot(std::filesystem::path root) { roots_.insert(roots_.begin(), std::move(root)); }
  const std::vector<std::filesystem::path>& roots() const { return roots_; }

  // The first existing regular file of that name under the roots.
  std::optional<std::filesystem::path> resolve(std::string_view name) const;
  bool exists(std::string_view name) const { return resolve(name).has_value(); }

 private:
  std::vector<std::filesystem::path> roots_;
};

// Reads a whole file; nothing when it cannot be read.
std::optional<std::string> readFile(const std::filesystem::path& path);
// Writes a file atomically: a temporary beside it, flushed, then renamed over the target, so a
// kill in mid-write leaves either the old or the new content.
// The folder's own entries are synced after the rename, so the new name survives a power cut.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view content);
// Flushes a folder's entries (names made, renamed or removed in it) to the disk.
bool syncFolder(const std::filesystem::path& folder);

}  // namespace hm
