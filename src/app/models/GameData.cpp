#include "app/models/GameData.h"

#include <system_error>

#include "app/frame/TextTables.h"
#include "tables/content/ContentTables.h"

namespace hm {

namespace {

// What the table files look like now: their paths, sizes and times of change.
std::string fingerprint(const std::vector<std::filesystem::path>& folders) {
  std::string print;
  for (const auto& folder : folders) {
    print += folder.string() + '\n';
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
      if (!entry.is_regular_file(error)) continue;
      const auto written = entry.last_write_time(error).time_since_epoch().count();
      print += entry.path().filename().string() + ' ' + std::to_string(entry.file_size(error)) +
               ' ' + std::to_string(written) + '\n';
    }
  }
  return print;
}

struct LoadedContent {
  std::string print;
  std::shared_ptr<const ContentTables> content;
};

}  // namespace

Result<std::shared_ptr<const GameData>> GameData::load(
    const std::vector<std::filesystem::path>& roots, const TextTables& texts,
    const Config& config) {
  std::vector<std::filesystem::path> folders;
  for (const auto& root : roots) folders.push_back(root / "tables");
  static LoadedContent last;
  const std::string print = fingerprint(folders);
  if (!last.content || last.print != print) {
    auto content = ContentTables::load(TableFolders(folders));
    if (!content) return fail(content.error());
    last = {print, *content};
  }
  auto data = std::make_shared<GameData>();
  data->content = last.content;
  data->texts = std::make_shared<TextTables>(texts);
  data->config = &config;
  return std::shared_ptr<const GameData>(std::move(data));
}

// The hero tables are not part of the data set yet: every hero reads as unknown.
std::optional<HeroFacts> heroFacts(const GameData& /*data*/, int /*heroId*/) {
  return std::nullopt;
}

}  // namespace hm
