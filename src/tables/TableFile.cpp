#include "tables/TableFile.h"

#include "base/Json.h"
#include "base/SearchPaths.h"

namespace hm {

Result<Value> TableFile::load(const std::filesystem::path& folder, std::string_view name) {
  // Table names come from code and from patch lists; none may step out of the folder.
  if (!isSafeRelativePath(name))
    return fail("table name is not a plain name: " + std::string(name));
  const auto path = folder / (std::string(name) + ".json");
  const auto text = readFile(path);
  if (!text) return fail(path.string() + ": cannot be read");
  auto value = parseJson(*text);
  if (!value) return fail(path.string() + ": " + value.error());
  return std::move(value).value();
}

}  // namespace hm
