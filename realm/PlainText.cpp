#include "realm/PlainText.h"

#include "base/Strings.h"

namespace hm::realm {

bool isPlainCharacter(char32_t c) {
  if (c < 0x20 || (c >= 0x7f && c < 0xa0)) return false;  // C0, DEL and C1 controls
  switch (c) {
    case 0x061c:  // Arabic letter mark
    case 0x200b:  // zero-width space
    case 0x200e:  // left-to-right and right-to-left marks
    case 0x200f:
    case 0x2028:  // line and paragraph separators
    case 0x2029:
    case 0xfeff:  // zero-width no-break space
    case 0xfffd:  // what malformed bytes read as
      return false;
    default:
      break;
  }
  const bool embedding = c >= 0x202a && c <= 0x202e;  // embeddings, overrides, their end
  const bool isolate = c >= 0x2066 && c <= 0x2069;
  const bool invisible = c >= 0x2060 && c <= 0x2064;  // word joiner, invisible operators
  return !embedding && !isolate && !invisible;
}

bool isPlainText(std::string_view text) {
  if (!isValidUtf8(text)) return false;
  size_t pos = 0;
  while (pos < text.size()) {
    if (!isPlainCharacter(nextCodePoint(text, pos))) return false;
  }
  return true;
}

std::string plainText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t pos = 0;
  while (pos < text.size()) {
    const char32_t c = nextCodePoint(text, pos);
    if (isPlainCharacter(c)) appendUtf8(out, c);
  }
  return out;
}

}  // namespace hm::realm
