/*
 * Checks the separator-joined texts of content rows while their table loads. Each reader takes the
 * field's text, splits it, tests the entries and returns the text unchanged; a fault is recorded
 * on the field, not in the return value. A caller must therefore look at the failure state before
 * using the text.
 */
#include "tables/content/EncodedText.h"

#include <cstdint>
#include <vector>

#include "base/Strings.h"

namespace hm {

namespace {

// Serves as the fallback of toInteger, since -1 is a valid reward type and could not mark a bad
// word.
constexpr int64_t kNotANumber = INT64_MIN;

// The numbers of one blank-separated entry, or nothing when one of them is not a number.
bool numbers(std::string_view entry, std::vector<int64_t>& out) {
  // The callers reuse one vector for all entries, so the numbers of the previous entry must go
  // first.
  out.clear();
  for (const auto& word : splitWords(entry)) {
    const int64_t n = toInteger(word, kNotANumber);
    if (n == kNotANumber) return false;
    out.push_back(n);
  }
  return true;
}

void badEntry(const FieldReader& field, std::string_view entry, std::string_view why) {
  field.fail("entry \"" + std::string(entry) + "\" " + std::string(why));
}

// Tests that each entry has two parts and a positive id; the part after the bar is kept as
// written.
void checkEquipmentSection(const FieldReader& field, std::string_view section) {
  for (const auto& entry : split(section, ':')) {
    const auto parts = split(entry, '|');
    if (parts.size() != 2 || toInteger(parts[0], -1) <= 0)
      return badEntry(field, entry, "is not \"equipId|enchantment*stage\"");
  }
}

}  // namespace

std::string readRewardText(const FieldReader& field, RewardCounts counts) {
  std::string text = field.toText();
  if (field.failed()) return text;
  const auto sections = split(text, ';');
  if (sections.size() > 2) field.fail("more than one \";\"");
  std::vector<int64_t> n;
  if (!sections.empty() && !sections[0].empty())
    for (const auto& entry : split(sections[0], ',')) {
      if (!numbers(entry, n)) return badEntry(field, entry, "holds something not a number"), text;
      // "2 15" passes only where counts are optional, while "2 15 3" passes in both cases.
      const size_t least = counts == RewardCounts::Required ? 3 : 2;
      if (n.size() < least || n.size() > 3)
        return badEntry(field, entry, "is not \"type id amount\""), text;
      const int64_t type = n[0];
      // Types 1 to 4 and -1 are accepted; 0 and 5 are not.
      if (type != -1 && (type < 1 || type > 4))
        return badEntry(field, entry, "has no such type"), text;
      if (n.size() == 3 && n[2] < 0) return badEntry(field, entry, "has a negative amount"), text;
    }
  if (sections.size() == 2 && !sections[1].empty()) checkEquipmentSection(field, sections[1]);
  return text;
}

std::string readConditionText(const FieldReader& field) {
  std::string text = field.toText();
  if (field.failed() || text.empty()) return text;
  std::vector<int64_t> n;
  for (const auto& entry : split(text, ',')) {
    if (!numbers(entry, n) || n.empty())
      return badEntry(field, entry, "is not \"code arguments\""), text;
    // Codes 5 and 6 take two arguments and 1 to 4 take one, so "5 3 2" passes and "1 3 2" fails. A
    // code outside 1 to 6 is accepted with any number of arguments.
    const size_t args = n[0] == 5 || n[0] == 6 ? 2 : 1;
    if (n[0] >= 1 && n[0] <= 6 && n.size() != args + 1)
      return badEntry(field, entry, "needs " + std::to_string(args) + " arguments"), text;
  }
  return text;
}

std::string readAttributeText(const FieldReader& field) {
  std::string text = field.toText();
  if (field.failed() || text.empty()) return text;
  std::vector<int64_t> n;
  for (const auto& entry : split(text, ',')) {
    // An even count means whole couples: "1 10 2 20" passes as two, "1 10 2" fails.
    if (!numbers(entry, n) || n.empty() || n.size() % 2 != 0)
      return badEntry(field, entry, "is not \"attributeId value\" couples"), text;
  }
  return text;
}

}  // namespace hm
