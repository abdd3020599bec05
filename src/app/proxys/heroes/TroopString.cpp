/*
 * Converts line-ups between text and a fixed array of six ids, so that whatever was read, the text
 * written back has six numbers.
 */
#include "app/proxys/heroes/TroopString.h"

#include <algorithm>

#include "base/Strings.h"

namespace hm {

// "12 x -3" gives 12, 0, 0, 0, 0, 0: unreadable and negative pieces become 0, and pieces after the
// sixth are dropped.
TroopString TroopString::parse(std::string_view text) {
  TroopString troop;
  const auto pieces = splitWords(text);
  for (size_t i = 0; i < pieces.size() && i < troop.heroes.size(); ++i) {
    troop.heroes[i] = static_cast<int>(std::max<int64_t>(0, toInteger(pieces[i], 0)));
  }
  return troop;
}

std::string TroopString::text() const {
  std::string out;
  for (size_t i = 0; i < heroes.size(); ++i) {
    if (i > 0) out += ' ';
    out += std::to_string(heroes[i]);
  }
  return out;
}

bool TroopString::empty() const {
  return std::all_of(heroes.begin(), heroes.end(), [](int id) { return id == 0; });
}

int TroopString::at(int slot) const {
  return slot >= 1 && slot <= kSlots ? heroes[static_cast<size_t>(slot - 1)] : 0;
}

}  // namespace hm
