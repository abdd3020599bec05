/*
 * Draws a whole fight from a single Random, so one seed gives one record and type. The helpers
 * take that generator by reference and advance it, which means that adding, dropping or reordering
 * a draw changes what existing seeds produce from there on.
 */
#pragma once
// Random but seeded line-ups for whole-fight tests and the balance check: heroes against
// heroes, against NPC waves or against a boss, with backups, at random levels.
#include <algorithm>
#include <vector>

#include "base/Random.h"
#include "battle/BattleConfig.h"
#include "battle/BattleRecord.h"
#include "battle/support/BattleFixture.h"

namespace hm::test {

struct LineUp {
  BattleRecord record;
  BattleType type = BattleType::Arena;
};

// Shuffles the full range and cuts it, so the ids are distinct; a count above the size of the
// range yields the whole range.
inline std::vector<int> pick(Random& r, int low, int high, int count) {
  std::vector<int> pool;
  for (int id = low; id <= high; ++id) pool.push_back(id);
  r.shuffle(pool);
  pool.resize(static_cast<size_t>(std::min<int>(count, static_cast<int>(pool.size()))));
  return pool;
}

inline BattleLineRecord heroLine(Random& r, int& index, int level, int skillLevel, bool backups) {
  const int front = static_cast<int>(r.between(1, 3));
  const int back = backups ? static_cast<int>(r.between(0, front)) : 0;
  // One pick serves both groups, so no hero stands twice in a line. With front 2 and back 1, the
  // first two ids fight and the third waits.
  const auto ids = pick(r, 1, 30, front + back);
  const std::vector<int> frontIds(ids.begin(), ids.begin() + front);
  const std::vector<int> backIds(ids.begin() + front, ids.end());
  return line(frontIds, level, index, backIds, skillLevel);
}

inline LineUp randomLineUp(uint64_t seed) {
  Random r(seed);
  LineUp up;
  const int level = static_cast<int>(r.between(5, 60));
  const int skillLevel = static_cast<int>(r.between(1, 5));
  int a = 1;
  int d = 1;
  up.record.attacks.push_back(heroLine(r, a, level, skillLevel, true));
  const int kind = static_cast<int>(r.between(1, 20));
  // Of the kinds 1 to 20, 1 to 10 are heroes against heroes, 11 to 17 are NPC waves and 18 to 20
  // are a boss.
  if (kind <= 10) {
    up.type = r.between(0, 1) ? BattleType::Arena : BattleType::Hall;
    up.record.defences.push_back(heroLine(r, d, level, skillLevel, true));
    up.record.attacks[0].list[0].x = 200;
    up.record.defences[0].list[0].x = 760;
  } else if (kind <= 17) {
    up.type = r.between(0, 1) ? BattleType::NPC : BattleType::Dungeons;
    up.record.waves = true;
    const int waves = static_cast<int>(r.between(1, 3));
    for (int w = 0; w < waves; ++w) {
      const auto ids = pick(r, 400, 457, static_cast<int>(r.between(1, 3)));
      // d runs on across waves: after a first wave of two units, the second wave starts at index
      // 3.
      up.record.defences.push_back(line(ids, level, d, {}, skillLevel));
    }
    up.record.loots = "3 1 " + std::to_string(r.between(0, 300)) + ",1 2001 3";
    up.record.attacks[0].list[0].x = 300;
  } else {
    up.type = BattleType::BossGuildBoss;
    const int boss = r.between(0, 1) ? 300 : 301;
    // This local hides the line() helper, so the boss's record is added by hand.
    BattleLineRecord line;
    line.list.push_back(StandardUnit::record(*catalog().hero(boss), level, d++, skillLevel));
    line.list[0].x = 760;
    // The world boss's breath takes every hit point; its record caps what a fight can lose.
    if (boss == 300) line.list[0].attributes[2] = std::max(1.0, line.list[0].attributes[2] / 60);
    up.record.defences.push_back(std::move(line));
    up.record.attacks[0].list[0].x = 200;
  }
  return up;
}

}  // namespace hm::test
