/*
 * Looks up a skill's level rows and fills one level's values into the skill's description text.
 */
#include "tables/SkillRow.h"

namespace hm {

const SkillLevelRow* SkillRow::getLevelBasicData(int level) const {
  if (level < 1 || static_cast<size_t>(level) > levels_.size()) return nullptr;
  return &levels_[static_cast<size_t>(level) - 1];
}

std::string SkillRow::describe(const SkillLevelRow& level) const {
  std::string out;
  out.reserve(desc_.size());
  for (size_t i = 0; i < desc_.size(); ++i) {
    const bool placeholder = desc_[i] == '{' && i + 2 < desc_.size() && desc_[i + 2] == '}' &&
                             desc_[i + 1] >= '1' && desc_[i + 1] <= '4';
    if (placeholder) {
      out += level.getDesc(desc_[i + 1] - '0');
      // With "a{2}b" the brace is at index 1; this step and the loop's own increment land on "b"
      // at 4.
      i += 2;
    } else {
      out += desc_[i];
    }
  }
  return out;
}

}  // namespace hm
