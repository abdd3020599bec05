#pragma once
// Text helpers for the separator-joined lists that tables and replies use
// ("1 1001 5,3 1 200"), and UTF-8 walking for names and line breaking.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace hm {

// Splits on every separator and keeps empty fields: split("a,,b", ',') is {"a", "", "b"};
// split("", ',') is {}.
std::vector<std::string> split(std::string_view text, char separator);
// Splits on runs of blanks and drops empty fields.
std::vector<std::string> splitWords(std::string_view text);
std::string join(const std::vector<std::string>& parts, std::string_view separator);
// The parts one after another, built in one allocation (messages assembled inside loops).
std::string concat(std::initializer_list<std::string_view> parts);
std::string_view trim(std::string_view text);
bool startsWith(std::string_view text, std::string_view prefix);
bool endsWith(std::string_view text, std::string_view suffix);
// A whole decimal number, or the fallback for anything else (no partial reads).
int64_t toInteger(std::string_view text, int64_t fallback = 0);
// The blank-separated whole numbers of a field ("2 3 10" is {2, 3, 10}), 0 for a word that is none.
std::vector<int64_t> splitIntegers(std::string_view text);
// The value at `index`, or 0 past the end: a short field reads as zeros.
int64_t integerAt(const std::vector<int64_t>& values, size_t index);
// The field that splitIntegers reads back: {2, 3, 10} is "2 3 10".
std::string joinIntegers(const std::vector<int64_t>& values);

// Decodes one code point at `pos` and moves past it; malformed bytes read as U+FFFD.
char32_t nextCodePoint(std::string_view text, size_t& pos);
void appendUtf8(std::string& out, char32_t codePoint);
size_t codePointCount(std::string_view text);
// At most `count` code points from the start, never cutting one in half.
std::string utf8Prefix(std::string_view text, size_t count);
bool isValidUtf8(std::string_view text);

}  // namespace hm
