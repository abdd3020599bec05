/*
 * Finds a VIP level in one pass over the whole threshold table, with 0 when no row is reached.
 */
#include "realm/commands/VipLevel.h"

#include "realm/CommandContext.h"
#include "realm/Roles.h"
#include "tables/content/ContentTables.h"

namespace hm::realm {

int64_t vipLevelFor(const CommandContext& context, int64_t vipExp) {
  int64_t level = 0;
  for (const VipDataRow& row : context.content().tables().shops().vipData()) {
    // A later match replaces an earlier one, so row order matters.
    if (row.exp <= vipExp) level = row.level;
  }
  return level;
}

int64_t vipLevelOf(const CommandContext& context) {
  return vipLevelFor(context, Roles(context.store).number(context.guid, "vip_exp"));
}

}  // namespace hm::realm
