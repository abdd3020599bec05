/*
 * Splits the text at commas and reads each entry's words two by two, so "1 428 2 133" gives {1,
 * 428} and {2, 133}.
 */
#include "app/models/AttributeList.h"

#include <string>

#include "base/Strings.h"
#include "base/Value.h"

namespace hm {

std::vector<AttributeValue> parseAttributeValues(std::string_view text) {
  std::vector<AttributeValue> out;
  for (const std::string& entry : split(text, ',')) {
    const std::vector<std::string> values = splitWords(entry);
    for (size_t i = 0; i + 1 < values.size(); i += 2) {
      const Value id(values[i]);
      const Value value(values[i + 1]);
      // A couple that is not numeric is dropped alone; later couples in the entry still count.
      if (!id.isNumeric() || !value.isNumeric()) continue;
      out.push_back({id.toInt(), value.number()});
    }
  }
  return out;
}

}  // namespace hm
