#pragma once
// Letters the realm itself sends to a role's mailbox: a sale in the auction house, a place in a
// ranking. A letter keeps the keys of its words, not the words themselves, so that each reader
// reads it in the language of their own client, whoever's command sent it. The mail family
// lists and pays them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/Value.h"

namespace hm::realm {

struct CommandContext;
class RealmTexts;

struct Letter {
  // Keys of the realm's texts.
  std::string title;
  std::string text;
  std::string sender;
  // What the text's template is filled with: numbers and names as they stand, and
  // {"key": K} for text K of the realm's texts (an arena tier, say).
  std::vector<Value> args;
  std::string reward;  // a reward string; empty for a letter without attachment
};

// Puts the letter into the role's mailbox, dated now in the realm's local time.
void postLetter(CommandContext& context, int64_t guid, const Letter& letter);

// A mail row of the list in the reader's language: its title, content and sender are written
// again from the keys the letter keeps. A letter from before letters kept keys has none and
// stays as it was stored.
void wordLetter(const RealmTexts& texts, std::string_view words, Value& row);

}  // namespace hm::realm
