/*
 * Answers yes-or-no questions about a role's map progress and belongings from its saved rows,
 * changing nothing. conditionMet splits a requirement list and hands each entry to entryMet, which
 * picks a check by the entry's first number; one of those checks is regionExplored, which can also
 * be called directly.
 */
#include "realm/commands/MapProgress.h"

#include <algorithm>

#include "base/Strings.h"
#include "realm/CommandContext.h"
#include "realm/Roles.h"
#include "tables/content/ContentTables.h"

namespace hm::realm {

bool regionExplored(CommandContext& context, int64_t catalog) {
  auto held = context.store.prepare("SELECT 1 FROM map_regions WHERE guid = ? AND catalog = ?");
  held.with(context.guid, catalog);
  if (!held.step()) return false;
  const auto& maps = context.content().tables().maps();
  auto st = context.store.prepare(
      "SELECT map_id, star, open FROM map_points WHERE guid = ? AND catalog = ? AND type = 3");
  st.with(context.guid, catalog);
  int64_t max = 0;
  int64_t now = 0;
  while (st.step()) {
    const MapPointRow* row = maps.point(static_cast<int>(catalog), static_cast<int>(st.integer(0)));
    const auto* levels = row ? maps.dungeon(static_cast<int>(toInteger(row->effect, 0))) : nullptr;
    // A point without a known dungeon adds to neither sum, so it can't hold the region back.
    if (!levels) continue;
    const auto stages = static_cast<int64_t>(levels->size());
    const int64_t open = st.integer(2);
    max += stages;
    // The open value is the stage now reachable, so open - 1 stages are passed: of 10 stages, open
    // 4 counts 3. The last one has no successor to open, so a star must prove it: open 10 counts 9
    // without a star and 10 with one.
    now += open == stages && toInteger(st.text(1), 0) > 0 ? stages : std::max<int64_t>(0, open - 1);
  }
  // A held region with no counted dungeon compares 0 with 0 and is explored.
  return max <= now;
}

namespace {

bool entryMet(CommandContext& context, const std::vector<int64_t>& args) {
  // Missing arguments read as 0; for an item's amount, MAX in the query then still asks for one.
  const auto arg = [&args](size_t i) { return i < args.size() ? args[i] : 0; };
  auto exists = [&context](const char* sql, int64_t a, int64_t b) {
    auto st = context.store.prepare(sql);
    st.with(context.guid, a, b);
    return st.step();
  };
  switch (arg(0)) {
    case 1:
      return exists("SELECT 1 FROM items WHERE guid = ? AND item_id = ? AND amount >= MAX(?, 1)",
                    arg(1), arg(2));
    case 2: {
      auto st = context.store.prepare("SELECT 1 FROM heroes WHERE guid = ? AND hero_id = ?");
      st.with(context.guid, arg(1));
      return st.step();
    }
    case 3:
      return Roles(context.store).number(context.guid, "level") >= arg(1);
    case 4:
      return regionExplored(context, arg(1));
    case 5:
      return exists(
          "SELECT 1 FROM map_points WHERE guid = ? AND catalog = ? AND map_id = ? AND "
          "CAST(star AS INTEGER) > 0",
          arg(1), arg(2));
    case 6:
      return exists(
          "SELECT 1 FROM map_points WHERE guid = ? AND catalog = ? AND map_id = ? AND open > 0",
          arg(1), arg(2));
    default:
      // An unknown code is never met, so a mistyped entry blocks the whole list.
      return false;
  }
}

}  // namespace

bool conditionMet(CommandContext& context, std::string_view condition) {
  for (const std::string& entry : split(condition, ',')) {
    std::vector<int64_t> args;
    for (const std::string& word : splitWords(entry)) args.push_back(toInteger(word, 0));
    // Blank entries are skipped and the rest must all hold: "3 20,1 7 5" asks for level 20 and
    // five of item 7.
    if (!args.empty() && !entryMet(context, args)) return false;
  }
  return true;
}

}  // namespace hm::realm
