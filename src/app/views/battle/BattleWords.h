#pragma once
// The words and numbers that float over battle units: "miss", "block", attribute changes and
// anger gains, damage and healing numbers, and status words. The words come from the text
// tables (the battle names them by picture names, "lan_bt_text_miss.png"), so they follow the
// language; numbers are drawn in the battle's own styles.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/BattlePresenter.h"

namespace hm {

class Node;
class TextTables;

class BattleWords {
 public:
  // A stack of words, 40 points apart upward in list order; nothing when no word is known.
  static std::unique_ptr<Node> floatWords(const TextTables& texts,
                                          const std::vector<std::string>& images);
  // The text of one word picture name, and whether it reads as good news (green) or bad.
  struct Word {
    std::string text;
    bool good = true;
  };
  static Word word(const TextTables& texts, std::string_view image);
  // A damage or healing number, not yet moving.
  static std::unique_ptr<Node> number(const TextTables& texts, double amount, HpNumber kind);
  // Pops the number up, lifts it and fades it out; it removes itself.
  static void animateNumber(Node& number, HpNumber kind);
  // How far a number rises before it goes, and a stack of words.
  static float numberRise(HpNumber kind);
  static constexpr float kWordsRise = 20;
  // A small word over a unit's head for a status ("沉默").
  static std::unique_ptr<Node> statusWord(const TextTables& texts, std::string_view key);
};

}  // namespace hm
