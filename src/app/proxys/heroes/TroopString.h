#pragma once
// A line-up as it travels and is stored: six hero ids by slot joined by single blanks, 0 for
// an empty slot; slots 1 to 3 are the front line, 4 to 6 the backups. Readers accept any text
// (missing or unreadable pieces are empty slots); "0 0 0 0 0 0" is no line-up at all and is
// never saved or sent.
#include <array>
#include <string>
#include <string_view>

namespace hm {

struct TroopString {
  static constexpr int kSlots = 6;
  std::array<int, kSlots> heroes{};  // by slot, from slot 1

  static TroopString parse(std::string_view text);
  std::string text() const;
  bool empty() const;
  // The hero id of slot 1 to 6; 0 for an empty slot or one out of range.
  int at(int slot) const;
};

}  // namespace hm
