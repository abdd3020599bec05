/*
 * Tries the units from the largest down and divides by the first that fits, dropping the
 * remainder.
 */
#include "app/frame/DatetimeFormator.h"

#include "app/frame/TextTables.h"

namespace hm {

RemainingTime DatetimeFormator::remainActivityDateTime(int64_t seconds, const TextTables& texts) {
  constexpr int64_t kUnits[] = {86400, 3600, 60};
  for (size_t i = 0; i < 3; ++i) {
    if (kUnits[i] <= seconds) {
      // 7300 seconds skip the day and give 7300 / 3600 = 2 with list item 2.
      return {seconds / kUnits[i], texts.listItem(TextTable::Tips, "TIME", i + 1)};
    }
  }
  return {1, texts.listItem(TextTable::Tips, "TIME", 3)};
}

}  // namespace hm
