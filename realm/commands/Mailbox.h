#pragma once
// Letters the realm itself sends to a role's mailbox: a sale in the auction house, a place in a
// ranking. The mail family lists and pays them.
#include <cstdint>
#include <string>

namespace hm::realm {

struct CommandContext;

struct Letter {
  std::string title;
  std::string content;
  std::string sender;
  std::string reward;  // a reward string; empty for a letter without attachment
};

// Puts the letter into the role's mailbox, dated now in the realm's local time.
void postLetter(CommandContext& context, int64_t guid, const Letter& letter);

}  // namespace hm::realm
