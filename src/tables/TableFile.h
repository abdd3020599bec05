#pragma once
// Loads one table file, "<folder>/<name>.json", into a Value. The folder is a language folder
// such as languages/zh_CN/tables; the traditional Chinese folder has the same files.
#include <filesystem>
#include <string_view>

#include "base/Result.h"
#include "base/Value.h"

namespace hm {

class TableFile {
 public:
  static Result<Value> load(const std::filesystem::path& folder, std::string_view name);
};

}  // namespace hm
