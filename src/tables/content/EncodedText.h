#pragma once
// Readers for the separator-joined lists that content rows carry as text: reward strings,
// condition strings and attribute lists. The row keeps the text as stored; the reader checks
// its form when the table loads, so a typo fails the load with the file, row and field instead
// of turning into a silent zero on some screen.
#include <string>

#include "tables/FieldReader.h"

namespace hm {

enum class RewardCounts { Required, Optional };

// "type id amount" entries joined by ","; then optionally ";" and "equipId|enchant*stage"
// entries joined by ":". Loot previews may leave the amounts out.
std::string readRewardText(const FieldReader& field, RewardCounts counts = RewardCounts::Required);
// "code arg arg" entries joined by ","; an empty text has no requirement.
std::string readConditionText(const FieldReader& field);
// "attributeId value" couples; a ","-joined part may hold several couples.
std::string readAttributeText(const FieldReader& field);

}  // namespace hm
