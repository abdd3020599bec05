#pragma once
// The table folders the content tests read: the baked tables of this build, then the sources.
#include <filesystem>

#include "tables/content/TableFolders.h"

namespace hm::test {

inline TableFolders contentFolders(const char* language = "zh_CN") {
  std::vector<std::filesystem::path> roots;
#ifdef HM_BAKED_DIR
  roots.emplace_back(HM_BAKED_DIR);
#endif
  roots.emplace_back(HM_SOURCE_DIR);
  return TableFolders::forLanguage(roots, language);
}

template <class T>
const T& loaded(const Result<T>& result) {
  if (!result) throw std::runtime_error(result.error());
  return result.value();
}

}  // namespace hm::test
