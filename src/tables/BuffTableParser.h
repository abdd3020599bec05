#pragma once
// Reads the positional rows of basic_skills_buff into BuffRow with their level rows and skin
// records. Strict like the hero table: the first malformed value names file, row and position.
#include "tables/BuffRow.h"
#include "tables/FieldReader.h"

namespace hm {

class BuffTableParser {
 public:
  static BuffRow buff(const FieldReader& row);
  static BuffLevelRow level(const FieldReader& row);
  static BuffSkinSpec skin(const FieldReader& field);
};

}  // namespace hm
