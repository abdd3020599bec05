/*
 * Finds the hero catalog: the shared data set's own one wins, otherwise the first search root with
 * a hero table supplies it, and the result is kept for later calls.
 */
#include "app/views/battle/BattleTables.h"

#include <filesystem>

#include "app/models/GameData.h"
#include "base/Log.h"
#include "engine/Director.h"
#include "tables/HeroCatalog.h"

namespace hm {

std::shared_ptr<const HeroCatalog> BattleTables::heroes(const GameData& data) {
  if (data.heroes) return data.heroes;
  static std::filesystem::path loadedFrom;
  static std::shared_ptr<const HeroCatalog> loaded;
  if (!Director::exists()) return nullptr;
  for (const auto& root : Director::instance().paths().roots()) {
    const std::filesystem::path folder = root / "tables";
    if (!std::filesystem::exists(folder / "basic_heros.json")) continue;
    if (loaded && loadedFrom == folder) return loaded;
    auto catalog = HeroCatalog::load(folder);
    if (!catalog) {
      // Later roots are not tried after a failed load, and nothing is kept, so the next call reads
      // again.
      logError("BattleTables", catalog.error());
      return nullptr;
    }
    loadedFrom = folder;
    loaded = *catalog;
    return loaded;
  }
  return nullptr;
}

}  // namespace hm
