#pragma once
// The app's writable folder and the caches kept under it. Downloaded patches land in
// "caches/files/", whose folders come first in the search paths so that a patched file wins
// over the shipped one; an app of another version throws the whole "caches/" folder away at
// start, since its patches were made for the old files.
//
//   WritableFolder writable(platform.writableFolder());
//   writable.clearCachesOnNewVersion(platform.settings(), platform.native().appVersionCode);
//   paths.prependRoot(writable.patchFiles());
#include <filesystem>
#include <optional>
#include <string_view>

#include "base/Result.h"

namespace hm {

class Settings;

// The settings key of the app version code seen at the last start.
inline constexpr const char* kVersionCodeKey = "versionCode";

class WritableFolder {
 public:
  explicit WritableFolder(std::filesystem::path root) : root_(std::move(root)) {}

  const std::filesystem::path& root() const { return root_; }
  // "caches/": everything that may be thrown away and fetched again.
  std::filesystem::path caches() const { return root_ / "caches"; }
  // "caches/files/": the tree that downloaded patches unpack into.
  std::filesystem::path patchFiles() const { return caches() / "files"; }

  // The full path of a name under the folder; nothing for a name that would leave it.
  std::optional<std::filesystem::path> fullPath(std::string_view name) const;
  // Removes a folder (or file) under the writable folder with everything in it. A missing one
  // is no failure; a name that would leave the folder is refused and nothing is removed.
  Status removeFolder(std::string_view name) const;

  // When the stored "versionCode" (0 when none) differs from the app's, removes "caches/"
  // whether or not it exists, stores the app's code and flushes. True when it did; the very
  // first start does it too.
  bool clearCachesOnNewVersion(Settings& settings, int appVersionCode) const;

 private:
  std::filesystem::path root_;
};

}  // namespace hm
