/*
 * Looks up a skill slot, giving null for an out-of-range index or an empty slot.
 */
#include "tables/HeroRow.h"

namespace hm {

const SkillRow* HeroRow::slot(int index) const {
  if (index < 0 || index > 5) return nullptr;
  const auto& skill = skills_[static_cast<size_t>(index)];
  return skill ? &*skill : nullptr;
}

}  // namespace hm
