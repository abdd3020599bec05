#pragma once
// The separator-joined encodings that many tables and replies share: reward strings,
// condition strings, attribute lists and item amount lists. Each parses strictly into a
// struct: an empty text is an empty list, but an empty entry or a value that is not a number
// is an error that names the entry, so a typo in a table never turns into a silent zero.
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"

namespace hm {

// "type id amount" entries; type 1 item, 2 hero, 3 currency (id 1 gold, 2 diamonds,
// 3 experience, 4 honor, 5 prestige), 4 equipment, -1 small icon. Then, after ";",
// equipment entries "equipId|enchantment*stage" joined by ":".
struct RewardItem {
  int type = 0;
  int id = 0;
  double amount = 0;       // 0 when left out
  bool hasAmount = false;  // loot previews leave the amount out
};

struct RewardEquipment {
  std::string equipId;
  std::string enchantment;
  int stage = 0;
};

struct RewardString {
  std::vector<RewardItem> items;
  std::vector<RewardEquipment> equipment;

  // The summed amount of the entries of that type and id (the loot gold is type 3, id 1).
  double total(int type, int id) const;
};

Result<RewardString> parseRewardString(std::string_view text);

// Requirement entries "code arg arg ...": 1 owns item, 2 owns hero, 3 team level, 4 region
// fully explored, 5 stronghold cleared, 6 map point opened.
struct Condition {
  int code = 0;
  std::vector<int> args;
};
Result<std::vector<Condition>> parseConditionString(std::string_view text);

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
