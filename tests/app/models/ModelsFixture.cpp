/*
 * Loads the simplified Chinese content tables, hero catalogue and texts, and wires a role and a
 * configuration to them. Each table loader keeps its result in a function-local static, so the
 * tests share one read-only copy, while the constructor assembles a new GameData per fixture.
 */
#include "ModelsFixture.h"

#include "base/SearchPaths.h"
#include "tables/HeroCatalog.h"
#include "tables/content/ContentTables.h"

namespace hm::test {

std::shared_ptr<const HeroCatalog> ModelsFixture::heroes() {
  static const std::shared_ptr<const HeroCatalog> loaded = [] {
    auto catalog =
        HeroCatalog::load(std::filesystem::path(HM_SOURCE_DIR) / "languages" / "zh_CN" / "tables");
    if (!catalog) throw std::runtime_error(catalog.error());
    return *catalog;
  }();
  return loaded;
}

std::shared_ptr<const ContentTables> ModelsFixture::content() {
  static const std::shared_ptr<const ContentTables> loaded = [] {
    std::vector<std::filesystem::path> roots;
#ifdef HM_BAKED_DIR
    roots.emplace_back(HM_BAKED_DIR);
#endif
    roots.emplace_back(HM_SOURCE_DIR);
    auto tables = ContentTables::load(TableFolders::forLanguage(roots, "zh_CN"));
    // A throw leaves the static unset, so the next call tries the load again.
    if (!tables) throw std::runtime_error(tables.error());
    return *tables;
  }();
  return loaded;
}

ModelsFixture::ModelsFixture() {
  SearchPaths paths;
  paths.setRoots({std::filesystem::path(HM_SOURCE_DIR) / "languages" / "zh_CN"});
  if (Status loaded = texts_.load(paths); !loaded) ADD_FAILURE() << loaded.error();
  // The texts are copied here and so must be loaded first.
  data_ = std::make_shared<GameData>(
      GameData{content(), heroes(), std::make_shared<TextTables>(texts_), &config_});
  role_.useData(data_);
  config_.useData(data_);
}

}  // namespace hm::test
