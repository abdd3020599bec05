/*
 * Finds resource files under ordered roots, and reads and writes whole files on POSIX. A lookup
 * checks the name as text first, then resolves links and compares the result with its root before
 * testing for a file. Writing goes through a temporary file that is synced and renamed, after
 * which the folder is synced too. Failures come back as an empty optional or false.
 */
#include "base/SearchPaths.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>

namespace hm {

namespace fs = std::filesystem;

bool isSafeRelativePath(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
  if (name.find('\0') != std::string_view::npos || name.find('\\') != std::string_view::npos) {
    return false;
  }
  if (name.size() >= 2 && name[1] == ':') return false;  // a drive letter
  size_t start = 0;
  // Running while start equals the size lets a trailing slash yield an empty last part, so "a/" is
  // refused like "a//b".
  while (start <= name.size()) {
    const size_t end = std::min(name.find('/', start), name.size());
    const std::string_view part = name.substr(start, end - start);
    if (part.empty() || part == "..") return false;
    start = end + 1;
  }
  return true;
}

std::optional<fs::path> safeJoin(const fs::path& root, std::string_view name) {
  if (!isSafeRelativePath(name)) return std::nullopt;
  std::error_code ec;
  const fs::path base = fs::weakly_canonical(root, ec);
  if (ec) return std::nullopt;
  const fs::path joined = fs::weakly_canonical(base / fs::path(name), ec);
  if (ec) return std::nullopt;
  auto b = base.begin();
  auto j = joined.begin();
  // Compares whole path parts, not characters, so "/data/res2" does not count as inside
  // "/data/res".
  for (; b != base.end(); ++b, ++j) {
    if (j == joined.end() || *b != *j) return std::nullopt;
  }
  return joined;
}

std::optional<fs::path> SearchPaths::resolve(std::string_view name) const {
  for (const auto& root : roots_) {
    auto path = safeJoin(root, name);
    std::error_code ec;
    // A folder of that name, or an error while checking, moves the search on to the next root.
    if (path && fs::is_regular_file(*path, ec)) return path;
  }
  return std::nullopt;
}

std::optional<std::string> readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  // An empty file sets the fail bit on out only, so it yields an empty string, not nothing.
  out << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(out).str();
}

bool writeFileAtomically(const fs::path& path, std::string_view content) {
  std::error_code ec;
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  // Sits beside the target because a rename cannot cross file systems.
  const fs::path temp = path.string() + ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  size_t written = 0;
  // A write may accept only part of the data, so the loop continues from where it stopped.
  while (written < content.size()) {
    const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
    if (n <= 0) {
      ::close(fd);
      fs::remove(temp, ec);
      return false;
    }
    written += static_cast<size_t>(n);
  }
  // The data must reach the disk before the rename, or a power cut could leave the new name on
  // incomplete content. The file is closed even when the sync fails.
  const bool synced = ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (!synced || !closed) {
    fs::remove(temp, ec);
    return false;
  }
  fs::rename(temp, path, ec);
  if (ec) {
    fs::remove(temp, ec);
    return false;
  }
  // The rename lives in the folder's own entries: until they reach the disk, a power cut
  // may bring back the old file, or none, although the new one was reported written.
  return syncFolder(path.has_parent_path() ? path.parent_path() : fs::path("."));
}

// The result is settled before close, which could overwrite errno. When this fails after a rename,
// writeFileAtomically returns false although the new content is already in place.
bool syncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  // Some file systems cannot sync a folder at all; their renames are as durable as they get.
  const bool synced = ::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP;
  ::close(fd);
  return synced;
}

}  // namespace hm
