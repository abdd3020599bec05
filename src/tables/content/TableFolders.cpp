/*
 * Probes the folders in order and passes the first match to TableFile, whose result ends the
 * search even when it is an error.
 */
#include "tables/content/TableFolders.h"

#include <system_error>

#include "base/SearchPaths.h"
#include "tables/TableFile.h"

namespace hm {

TableFolders TableFolders::forLanguage(const std::vector<std::filesystem::path>& roots,
                                       std::string_view language) {
  std::vector<std::filesystem::path> folders;
  folders.reserve(roots.size());
  // Folders are listed without checking that they exist; a missing one simply never matches in
  // load.
  for (const auto& root : roots) folders.push_back(root / "languages" / language / "tables");
  return TableFolders(std::move(folders));
}

Result<Value> TableFolders::load(std::string_view name) const {
  if (!isSafeRelativePath(name))
    return fail("table name is not a plain name: " + std::string(name));
  for (const auto& folder : folders_) {
    // With an error code the probe does not throw on a file system error, and the search moves on.
    std::error_code ignored;
    if (std::filesystem::is_regular_file(folder / (std::string(name) + ".json"), ignored))
      return TableFile::load(folder, name);
  }
  return fail(std::string(name) + ".json: in none of the table folders");
}

}  // namespace hm
