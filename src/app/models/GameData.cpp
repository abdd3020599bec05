/*
 * Loads the content and hero tables and shares them between GameData sets. load takes a
 * fingerprint of the table folders and reads the files again only when it differs from that of the
 * last successful load. The cached tables live in a static local of load, while texts and
 * configuration come from the caller each time. heroFacts reads one hero out of a finished set.
 */
#include "app/models/GameData.h"

#include <system_error>

#include "app/frame/TextTables.h"
#include "tables/HeroCatalog.h"
#include "tables/content/ContentTables.h"

namespace hm {

namespace {

// What the table files look like now: their paths, sizes and times of change.
std::string fingerprint(const std::vector<std::filesystem::path>& folders) {
  std::string print;
  for (const auto& folder : folders) {
    print += folder.string() + '\n';
    std::error_code error;
    // A folder that can't be opened gives an empty iteration instead of an exception, so it adds
    // only its path to the print. Subfolders aren't entered.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
      if (!entry.is_regular_file(error)) continue;
      const auto written = entry.last_write_time(error).time_since_epoch().count();
      print += entry.path().filename().string() + ' ' + std::to_string(entry.file_size(error)) +
               ' ' + std::to_string(written) + '\n';
    }
  }
  return print;
}

// The print belongs to exactly these two sets of tables, so the three are replaced together.
struct LoadedTables {
  std::string print;
  std::shared_ptr<const ContentTables> content;
  std::shared_ptr<const HeroCatalog> heroes;
};

constexpr const char* kHeroTable = "basic_heros.json";

// The hero tables come whole from the first folder that has them.
Result<std::shared_ptr<const HeroCatalog>> loadHeroes(
    const std::vector<std::filesystem::path>& folders) {
  for (const auto& folder : folders) {
    std::error_code error;
    if (std::filesystem::is_regular_file(folder / kHeroTable, error)) {
      // The first folder with the file decides: if loading from it fails, that error is returned
      // and later folders aren't tried.
      return HeroCatalog::load(folder);
    }
  }
  return fail(std::string(kHeroTable) + ": in none of the table folders");
}

}  // namespace

Result<std::shared_ptr<const GameData>> GameData::load(
    const std::vector<std::filesystem::path>& roots, std::shared_ptr<const TextTables> texts,
    const Config& config) {
  std::vector<std::filesystem::path> folders;
  folders.reserve(roots.size());
  for (const auto& root : roots) folders.push_back(root / "tables");
  static LoadedTables last;
  // Taken before the files are read: if one changes during the load, the stored print is already
  // out of date and the next call reads again.
  const std::string print = fingerprint(folders);
  if (!last.content || last.print != print) {
    auto content = ContentTables::load(TableFolders(folders));
    if (!content) return fail(content.error());
    auto heroes = loadHeroes(folders);
    if (!heroes) return fail(heroes.error());
    // Reached only when both loads succeeded, so a failure keeps the earlier set and new content
    // is never paired with old heroes.
    last = {print, *content, *heroes};
  }
  auto data = std::make_shared<GameData>();
  data->content = last.content;
  data->heroes = last.heroes;
  data->texts = std::move(texts);
  // Only the address is kept, so the configuration must outlive every set made with it.
  data->config = &config;
  return std::shared_ptr<const GameData>(std::move(data));
}

std::optional<HeroFacts> heroFacts(const GameData& data, int heroId) {
  const HeroRow* row = data.heroes ? data.heroes->hero(heroId) : nullptr;
  if (!row) return std::nullopt;
  // An unknown hero gives nothing, so callers choose their own fallback.
  return HeroFacts{row->getName(), row->getDesc(), row->getSkin(), row->getBasicStar()};
}

}  // namespace hm
