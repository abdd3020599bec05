/*
 * Splits, joins, trims and parses text, and decodes and encodes UTF-8. The UTF-8 counting, cutting
 * and checking functions all step through nextCodePoint, so they agree on where a character ends
 * and how malformed bytes are treated. The integer list functions build on splitWords and
 * toInteger and use a space-separated form. Numeric parsing and decoding report bad input through
 * a fallback or U+FFFD, not an exception.
 */
#include "base/Strings.h"

#include <charconv>

namespace hm {

std::vector<std::string> split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  // Empty text gives no parts at all, yet "a,,b" gives "a", "" and "b", and "a," ends with an
  // empty part.
  if (text.empty()) return parts;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(separator, start);
    if (end == std::string_view::npos) {
      parts.emplace_back(text.substr(start));
      return parts;
    }
    parts.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
}

std::vector<std::string> splitWords(std::string_view text) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    const size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
    // Trailing blanks leave i equal to start, so they add no empty word.
    if (i > start) words.emplace_back(text.substr(start, i - start));
  }
  return words;
}

std::string join(const std::vector<std::string>& parts, std::string_view separator) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) out += separator;
    out += parts[i];
  }
  return out;
}

std::string concat(std::initializer_list<std::string_view> parts) {
  size_t size = 0;
  for (std::string_view part : parts) size += part.size();
  std::string out;
  out.reserve(size);
  for (std::string_view part : parts) out += part;
  return out;
}

// Returns a view into the caller's text, valid only as long as that text is.
std::string_view trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\n' ||
                           text.front() == '\r')) {
    text.remove_prefix(1);
  }
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' ||
                           text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return text;
}

bool startsWith(std::string_view text, std::string_view prefix) {
  // substr shortens the count for a short text, which then simply compares unequal.
  return text.substr(0, prefix.size()) == prefix;
}

bool endsWith(std::string_view text, std::string_view suffix) {
  // The size test must come first: the subtraction would wrap for a longer suffix and substr would
  // throw.
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

int64_t toInteger(std::string_view text, int64_t fallback) {
  text = trim(text);
  // from_chars does not accept a leading plus sign.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be consumed, so "12px" gives the fallback, as does a number too large for
  // int64_t.
  return (ec == std::errc() && end == text.data() + text.size() && !text.empty()) ? value
                                                                                  : fallback;
}

// Needs pos < text.size() and always moves pos forward by at least one byte, so callers' loops
// end.
char32_t nextCodePoint(std::string_view text, size_t& pos) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  int length = lead < 0x80           ? 1
               : (lead >> 5) == 0x6  ? 2
               : (lead >> 4) == 0xE  ? 3
               : (lead >> 3) == 0x1E ? 4
                                     : 0;
  // A bad lead byte or cut-off sequence skips one byte only, so decoding resumes at the very next
  // one.
  if (length == 0 || pos + length > text.size()) {
    ++pos;
    return 0xFFFD;
  }
  // The mask strips the length bits: for C3 A9, C3 & 1F is 3, then 3 << 6 | 29 gives E9 in hex.
  char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
  for (int k = 1; k < length; ++k) {
    const unsigned char next = byte(pos + k);
    if ((next & 0xC0) != 0x80) {
      ++pos;
      return 0xFFFD;
    }
    cp = (cp << 6) | (next & 0x3F);
  }
  pos += length;
  // An overlong form spells a character in more bytes than needed, such as C0 80 for zero. Like
  // surrogates and values past 10FFFF, it is consumed whole and gives one U+FFFD.
  const bool overlong =
      (length == 2 && cp < 0x80) || (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
  if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0xFFFD;
  return cp;
}

void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    // For 20AC the three bytes are E2, 82 and AC: the top 4 bits, then two groups of 6.
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

size_t codePointCount(std::string_view text) {
  size_t count = 0;
  for (size_t pos = 0; pos < text.size(); ++count) nextCodePoint(text, pos);
  return count;
}

std::string utf8Prefix(std::string_view text, size_t count) {
  size_t pos = 0;
  // Stops only between decoded steps, so a valid character is never cut; a count past the end
  // returns the whole text.
  for (size_t n = 0; n < count && pos < text.size(); ++n) nextCodePoint(text, pos);
  return std::string(text.substr(0, pos));
}

bool isValidUtf8(std::string_view text) {
  for (size_t pos = 0; pos < text.size();) {
    const size_t before = pos;
    const char32_t cp = nextCodePoint(text, pos);
    // A genuine U+FFFD decodes to the same value as an error, so its three bytes are compared to
    // tell them apart.
    if (cp == 0xFFFD && !(pos - before == 3 && text.substr(before, 3) == "\xEF\xBF\xBD")) {
      return false;
    }
  }
  return true;
}

std::vector<int64_t> splitIntegers(std::string_view text) {
  std::vector<int64_t> out;
  // A word that is not a number becomes 0 and keeps its place: "3 x 5" gives 3, 0, 5.
  for (const std::string& word : splitWords(text)) out.push_back(toInteger(word, 0));
  return out;
}

int64_t integerAt(const std::vector<int64_t>& values, size_t index) {
  // A missing position reads as 0, so short lists need no check by the caller.
  return index < values.size() ? values[index] : 0;
}

std::string joinIntegers(const std::vector<int64_t>& values) {
  std::string text;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) text += ' ';
    text += std::to_string(values[i]);
  }
  return text;
}

}  // namespace hm
