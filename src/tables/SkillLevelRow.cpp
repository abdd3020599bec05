/*
 * Returns description values by reference, using a static empty string for numbers outside 1 to 4.
 */
#include "tables/SkillLevelRow.h"

namespace hm {

const std::string& SkillLevelRow::getDesc(int i) const {
  static const std::string kEmpty;
  return i >= 1 && i <= 4 ? desc_[static_cast<size_t>(i) - 1] : kEmpty;
}

}  // namespace hm
