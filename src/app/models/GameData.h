#pragma once
// The read-only data the shared state looks things up in: one language's content tables,
// hero tables and text tables. The application makes a new one whenever it loads tables (at
// start, after a language switch or a patch) and hands it to `Role` and `Config`; a reader
// that must keep rows across such a load holds the GameData that gave them.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Result.h"

namespace hm {

class Config;
class ContentTables;
class HeroCatalog;
class TextTables;

struct GameData {
  std::shared_ptr<const ContentTables> content;
  std::shared_ptr<const HeroCatalog> heroes;
  // A copy of the application's text tables as they were when the set was made.
  std::shared_ptr<const TextTables> texts;
  // The configuration, whose attribute conversions apply to every hero; it lasts the process.
  const Config* config = nullptr;

  // The tables under "<root>/tables" of the search roots, the first root holding a table
  // giving it whole. A set read before from the same unchanged files is shared, not read
  // again: a restart or a second application reads nothing new.
  static Result<std::shared_ptr<const GameData>> load(
      const std::vector<std::filesystem::path>& roots, std::shared_ptr<const TextTables> texts,
      const Config& config);
};

// Makes the tables when they are first needed.
using GameDataLoader = std::function<std::shared_ptr<const GameData>()>;

// What gain entries and reward strings show of a hero: name, description, the skin that
// names its picture, and its base stars (the frame).
struct HeroFacts {
  std::string name;
  std::string desc;
  std::string skin;
  int basicStar = 1;
};
std::optional<HeroFacts> heroFacts(const GameData& data, int heroId);

}  // namespace hm
