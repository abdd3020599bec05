// Feeds arbitrary JSON to the battle record reader, as a record from the server would come.
// Whatever it accepts is made into a fight on the game's own hero tables, and the fight runs
// for a bounded number of frames: a record may name any unit, skill level or line-up.
#include <cstdint>
#include <memory>
#include <string_view>

#include "base/Json.h"
#include "battle/BattleLoop.h"
#include "battle/BattleRecord.h"
#include "battle/FightCore.h"
#include "tables/HeroCatalog.h"

namespace {

constexpr int kFrames = 240;

const hm::HeroCatalog* catalog() {
  static const std::shared_ptr<const hm::HeroCatalog> heroes = [] {
    auto loaded = hm::HeroCatalog::load(HM_FUZZ_TABLES_DIR);
    return loaded ? *loaded : nullptr;
  }();
  return heroes.get();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  hm::Result<hm::Value> value = hm::parseJson(text);
  if (!value.ok()) return 0;
  hm::Result<hm::BattleRecord> record = hm::BattleRecord::fromValue(*value);
  if (!record.ok() || !catalog()) return 0;
  hm::BattleSetup setup;
  setup.catalog = catalog();
  auto fight = hm::FightCore::create(*record, setup);
  if (!fight.ok()) return 0;
  hm::BattleLoop loop(std::move(*fight));
  for (int frame = 0; frame < kFrames && !loop.over(); ++frame) loop.step();
  return 0;
}
