/*
 * Maps the effect type to a lifetime and finds level rows by number.
 */
#include "tables/BuffRow.h"

namespace hm {

BuffLifetime BuffRow::lifetime() const {
  switch (effectType_) {
    case 0:
      return BuffLifetime::Shield;
    case 1:
      return BuffLifetime::Duration;
    case 2:
      return BuffLifetime::Periodic;
    default:
      return BuffLifetime::None;
  }
}

const BuffLevelRow* BuffRow::getLevelBasicData(int level) const {
  // Levels count from 1: level 3 is index 2, and 0 gives null.
  if (level < 1 || static_cast<size_t>(level) > levels_.size()) return nullptr;
  return &levels_[static_cast<size_t>(level) - 1];
}

}  // namespace hm
