#pragma once
// Text that a player writes for other players to read (role and guild names, chat lines) is
// plain text: valid UTF-8 without control characters and without the marks that turn the
// text around them backwards or hide in it (bidirectional embeddings, overrides and
// isolates, invisible marks). A name with any of them is refused; a chat line loses them.
#include <string>
#include <string_view>

namespace hm::realm {

// False for control characters, the replacement character and the marks above.
bool isPlainCharacter(char32_t c);
bool isPlainText(std::string_view text);
// The text without what isPlainText refuses: malformed bytes and unsafe characters dropped.
std::string plainText(std::string_view text);

}  // namespace hm::realm
