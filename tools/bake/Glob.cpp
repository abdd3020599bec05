/*
 * Tests slash-separated paths against wildcard patterns and collects the files below a folder that
 * match. Each pattern's walk starts at its literal folder, and paths are compared relative to the
 * root. The results go through a set, so a file matched by two patterns is listed once and the
 * order is sorted.
 */
#include "tools/bake/Glob.h"

#include <algorithm>
#include <set>

namespace hm::bake {
namespace {

namespace fs = std::filesystem;

// The whole path has to match, not just its beginning. Wildcards try every length by recursion.
bool matchHere(std::string_view p, std::string_view s) {
  while (!p.empty()) {
    if (p.substr(0, 2) == "**") {
      p.remove_prefix(2);
      const bool folders = !p.empty() && p.front() == '/';
      // "**/" also matches no folder at all.
      if (folders && matchHere(p.substr(1), s)) return true;
      for (size_t i = 0; i <= s.size(); ++i) {
        if (matchHere(p, s.substr(i))) return true;
      }
      return false;
    }
    if (p.front() == '*') {
      p.remove_prefix(1);
      for (size_t i = 0; i <= s.size(); ++i) {
        if (matchHere(p, s.substr(i))) return true;
        if (i < s.size() && s[i] == '/') break;
      }
      return false;
    }
    if (s.empty()) return false;
    if (p.front() != '?' && p.front() != s.front()) return false;
    if (p.front() == '?' && s.front() == '/') return false;
    p.remove_prefix(1);
    s.remove_prefix(1);
  }
  return s.empty();
}

// The folder part of a pattern before its first wildcard: where the walk starts.
std::string literalFolder(std::string_view pattern) {
  const size_t wild = pattern.find_first_of("*?");
  const std::string_view head = pattern.substr(0, wild);
  const size_t slash = head.rfind('/');
  return slash == std::string_view::npos ? std::string() : std::string(head.substr(0, slash));
}

}  // namespace

bool globMatch(std::string_view pattern, std::string_view path) {
  return matchHere(pattern, path);
}

std::vector<std::string> globFiles(const fs::path& root, const std::vector<std::string>& patterns,
                                   const std::vector<std::string>& exclude) {
  std::set<std::string> found;
  for (const std::string& pattern : patterns) {
    const fs::path start = root / literalFolder(pattern);
    std::error_code ec;
    // A pattern whose folder does not exist simply finds nothing.
    if (!fs::is_directory(start, ec)) continue;
    for (fs::recursive_directory_iterator it(start, ec), end; it != end; it.increment(ec)) {
      if (ec) break;
      if (!it->is_regular_file(ec)) continue;
      const std::string relative = fs::relative(it->path(), root, ec).generic_string();
      if (!globMatch(pattern, relative)) continue;
      const bool excluded = std::any_of(exclude.begin(), exclude.end(), [&](const std::string& x) {
        return globMatch(x, relative);
      });
      if (!excluded) found.insert(relative);
    }
  }
  return {found.begin(), found.end()};
}

}  // namespace hm::bake
