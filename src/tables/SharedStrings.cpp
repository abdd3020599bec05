/*
 * Parses comma-joined text into attribute and item entries. Both parsers split the text into
 * entries, split each entry into words and convert those with readNumber or readWhole. The first
 * bad entry ends the parse with an error, and entries already read are dropped, so a caller gets
 * the whole list or none of it.
 */
#include "tables/SharedStrings.h"

#include <charconv>
#include <cmath>

#include "base/Strings.h"

namespace hm {
namespace {

bool readNumber(std::string_view text, double& out) {
  text = trim(text);
  // std::from_chars does not accept a leading plus, so it is removed first to let "+5" read as 5.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // The end check rejects trailing text such as "12x", which from_chars would otherwise read as
  // 12, and isfinite rejects "inf" and "nan", which it also accepts.
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

bool readWhole(std::string_view text, int& out) {
  double n = 0;
  // "3.0" passes as 3 and "3.5" fails. The 2e9 limit lies below the largest 32-bit int, so the
  // cast cannot overflow; out is untouched on failure.
  if (!readNumber(text, n) || std::floor(n) != n || std::abs(n) > 2e9) return false;
  out = static_cast<int>(n);
  return true;
}

Error entryError(std::string_view what, size_t index, std::string_view entry,
                 std::string_view why) {
  // Indexes arrive counted from 0 and are shown from 1.
  return fail(std::string(what) + " entry " + std::to_string(index + 1) + " \"" +
              std::string(entry) + "\": " + std::string(why));
}

// The entries of a comma-joined list; an empty text has none, an empty entry is kept so that
// the caller reports it.
std::vector<std::string> entriesOf(std::string_view text, char separator) {
  if (trim(text).empty()) return {};
  return split(text, separator);
}

}  // namespace

Result<std::vector<AttributeEntry>> parseAttributeList(std::string_view text) {
  std::vector<AttributeEntry> attributes;
  const auto entries = entriesOf(text, ',');
  for (size_t i = 0; i < entries.size(); ++i) {
    const auto words = splitWords(entries[i]);
    AttributeEntry entry;
    // The word count is tested first, because the later conditions index into words. "3 1.5"
    // becomes id 3 and value 1.5.
    if (words.size() != 2 || !readWhole(words[0], entry.id) || !readNumber(words[1], entry.value)) {
      return entryError("attribute", i, entries[i], "expected an attribute id and a value");
    }
    attributes.push_back(entry);
  }
  return attributes;
}

Result<std::vector<ItemAmount>> parseItemAmountList(std::string_view text) {
  std::vector<ItemAmount> amounts;
  const auto entries = entriesOf(text, ',');
  for (size_t i = 0; i < entries.size(); ++i) {
    const auto words = splitWords(entries[i]);
    ItemAmount entry;
    // A third word is read only if present: "101 5" leaves heroId at 0, and "101 5 7" sets it to
    // 7. The ids must be whole, but the amount may be fractional.
    if (words.size() < 2 || words.size() > 3 || !readWhole(words[0], entry.itemId) ||
        !readNumber(words[1], entry.amount) ||
        (words.size() == 3 && !readWhole(words[2], entry.heroId))) {
      return entryError("item", i, entries[i], "expected an item id and an amount");
    }
    amounts.push_back(entry);
  }
  return amounts;
}

}  // namespace hm
