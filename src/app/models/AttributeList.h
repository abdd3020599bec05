#pragma once
// The attribute lists that equipment, skins, suits and enchantments carry: "id value"
// entries joined by ","; an entry of an equipment row may hold several couples
// ("1 428 2 133"). Reading is lenient, as these texts also arrive from the server: an entry
// without a whole couple is skipped.
#include <string_view>
#include <vector>

namespace hm {

// One attribute and its value; ids are the attribute numbering shared by heroes, equipment
// and the battle (1 maximum hp, 2 attack, 3 defence, 4 magic defence, …).
struct AttributeValue {
  int idx = 0;
  double val = 0;
  bool operator==(const AttributeValue&) const = default;
};

std::vector<AttributeValue> parseAttributeValues(std::string_view text);

}  // namespace hm
