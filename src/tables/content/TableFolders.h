#pragma once
// The folders that hold one language's tables, searched in order: a patched copy first, then
// the tables the bake tool generated, then the shipped sources. A table is taken whole from
// the first folder that has it, so a patch replaces a table and never mixes two versions.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"
#include "base/Value.h"

namespace hm {

class TableFolders {
 public:
  TableFolders() = default;
  explicit TableFolders(std::vector<std::filesystem::path> folders)
      : folders_(std::move(folders)) {}

  // "<root>/languages/<language>/tables" for each root, in the roots' order.
  static TableFolders forLanguage(const std::vector<std::filesystem::path>& roots,
                                  std::string_view language);

  const std::vector<std::filesystem::path>& folders() const { return folders_; }

  // The table from the first folder holding "<name>.json"; an error naming the table when no
  // folder has it, or when the first copy found cannot be read.
  Result<Value> load(std::string_view name) const;

 private:
  std::vector<std::filesystem::path> folders_;
};

}  // namespace hm
