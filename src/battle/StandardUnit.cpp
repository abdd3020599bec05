/*
 * Builds a battle record from a hero row alone: the four stats are grown to the level first, then
 * the attribute list and skill levels are derived from them.
 */
#include "battle/StandardUnit.h"

#include <algorithm>
#include <cmath>

#include "tables/HeroRow.h"

namespace hm {

std::array<double, 4> StandardUnit::stats(const HeroRow& row, int level) {
  // Growth counts from level 1, so a strength of 20 with 2 per level gives 38 at level 10; level 0
  // counts as 1.
  const double grown = std::max(0, level - 1);
  return {row.getStr() + row.getStrUp() * grown, row.getAgi() + row.getAgiUp() * grown,
          row.getInt() + row.getIntUp() * grown, row.getVit() + row.getVitUp() * grown};
}

BattleUnitRecord StandardUnit::record(const HeroRow& row, int level, int index, int skillLevel) {
  const auto [str, agi, intel, vit] = stats(row, level);
  const double main = row.getType() == 1 ? str : row.getType() == 2 ? agi : intel;
  BattleUnitRecord unit;
  unit.id = row.getId();
  unit.index = index;
  unit.level = level;
  unit.hasAttributes = true;
  unit.attributes.assign(kAttributeCount, 0);
  auto& a = unit.attributes;
  a[1] = std::round(20 * vit + 5 * str);
  // Each point of the main stat is worth 3 attack; the other two add a little.
  a[2] = std::round(3 * main + 0.5 * (str + agi + intel - main));
  a[3] = std::round(0.8 * str + 0.4 * vit);
  a[4] = std::round(0.8 * intel + 0.4 * vit);
  a[16] = std::floor(agi * 0.04);
  a[17] = std::floor(str * 0.03);
  a[19] = std::floor(agi * 0.05);
  a[33] = str;
  a[34] = agi;
  a[35] = intel;
  a[36] = vit;
  a[37] = std::floor(vit * 0.02);
  std::array<int, 6> levels{};
  for (int s = 0; s < 6; ++s) {
    const SkillRow* skill = row.slot(s);
    if (!skill) continue;
    const int wanted = s == 5 ? std::min(skillLevel, skill->levelCount()) : skillLevel;
    // An empty slot keeps level 0. The clamp needs a row with at least one level.
    levels[static_cast<size_t>(s)] = std::clamp(wanted, 1, skill->levelCount());
  }
  unit.skills = levels;
  return unit;
}

}  // namespace hm
