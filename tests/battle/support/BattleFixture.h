#pragma once
// Shared set-up of the battle tests: the game's hero tables, records built from line-ups of
// hero ids, and a log listener that fails the test on any error.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "base/Log.h"
#include "battle/BattleLoop.h"
#include "battle/BattleRecord.h"
#include "battle/FightCore.h"
#include "battle/StandardUnit.h"
#include "tables/HeroCatalog.h"

namespace hm::test {

inline std::filesystem::path tablesFolder() {
  return std::filesystem::path(HM_SOURCE_DIR) / "languages" / "zh_CN" / "tables";
}

// The game's tables, loaded once for the test program.
inline const HeroCatalog& catalog() {
  static const std::shared_ptr<const HeroCatalog> loaded = [] {
    auto result = HeroCatalog::load(tablesFolder());
    if (!result) ADD_FAILURE() << result.error();
    return result ? *result : std::make_shared<const HeroCatalog>();
  }();
  return *loaded;
}

// One line per side, units at a level; indexes run from 1 on each side.
inline BattleLineRecord line(const std::vector<int>& ids, int level, int& index,
                             const std::vector<int>& backups = {}, int skillLevel = 1) {
  BattleLineRecord line;
  for (int id : ids)
    line.list.push_back(StandardUnit::record(*catalog().hero(id), level, index++, skillLevel));
  for (int id : backups) {
    line.backup.push_back(StandardUnit::record(*catalog().hero(id), level, index++, skillLevel));
  }
  return line;
}

inline BattleRecord duel(const std::vector<int>& left, const std::vector<int>& right,
                         int level = 20, int skillLevel = 3) {
  BattleRecord record;
  int a = 1;
  int d = 1;
  record.attacks.push_back(line(left, level, a, {}, skillLevel));
  record.defences.push_back(line(right, level, d, {}, skillLevel));
  record.attacks[0].list[0].x = 200;
  record.defences[0].list[0].x = 760;
  return record;
}

inline BattleSetup setup(uint64_t seed, BattleType type = BattleType::Arena) {
  BattleSetup s;
  s.catalog = &catalog();
  s.seed = seed;
  s.config.setType(type);
  return s;
}

// Fails the running test on any logged error.
class LogGuard {
 public:
  LogGuard() {
    previous_ = setLogSink([](LogLevel level, std::string_view where, std::string_view message) {
      if (level == LogLevel::Error) ADD_FAILURE() << where << ": " << message;
    });
  }
  ~LogGuard() { setLogSink(previous_); }

 private:
  LogSink previous_;
};

}  // namespace hm::test
