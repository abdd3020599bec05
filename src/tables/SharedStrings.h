#pragma once
// The separator-joined encodings that many tables and replies share: attribute lists and item
// amount lists. Each parses strictly into a struct: an empty text is an empty list, but an
// empty entry or a value that is not a number is an error that names the entry, so a typo in a
// table never turns into a silent zero.
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"

namespace hm {

// "attributeId value" entries.
struct AttributeEntry {
  int id = 0;
  double value = 0;
};
Result<std::vector<AttributeEntry>> parseAttributeList(std::string_view text);

// "itemId amount" entries; replies may add a third value, the hero the gain comes from.
struct ItemAmount {
  int itemId = 0;
  double amount = 0;
  int heroId = 0;
};
Result<std::vector<ItemAmount>> parseItemAmountList(std::string_view text);

}  // namespace hm
