/*
 * Loads the five rule pages as one group and hands them out by kind. A page that is missing or
 * malformed fails the whole load, so a RulePages that was loaded has each page read without error.
 */
#include "tables/content/RulePages.h"

#include "tables/content/TableRows.h"

namespace hm {

namespace {

Result<RulePage> loadPage(const TableFolders& folders, std::string_view name) {
  auto table = folders.load(name);
  if (!table) return fail(table.error());
  const FieldReader root(*table, table_rows::fileOf(name));
  RulePage page{.detail = readRichSegments(root.key("detail"))};
  // The segment reader returns whatever it had read before a fault; this check turns such a
  // partial page into an error.
  if (root.failed()) return fail(root.error());
  return page;
}

}  // namespace

Result<RulePages> RulePages::load(const TableFolders& folders) {
  RulePages t;
  table_rows::GroupLoad load;
  load.take(loadPage(folders, "basic_boss_desc"), t.boss_);
  load.take(loadPage(folders, "basic_desc_arena"), t.arena_);
  load.take(loadPage(folders, "basic_desc_hall"), t.hall_);
  load.take(loadPage(folders, "basic_desc_society"), t.society_);
  load.take(loadPage(folders, "basic_month_signed"), t.month_);
  // The error is that of the first failing table in the order above, since later results are then
  // ignored.
  if (load.failed()) return load.error();
  return t;
}

const RulePage& RulePages::page(RulePageKind kind) const {
  switch (kind) {
    case RulePageKind::Boss:
      return boss_;
    case RulePageKind::Arena:
      return arena_;
    case RulePageKind::Hall:
      return hall_;
    case RulePageKind::Society:
      return society_;
    case RulePageKind::MonthSigned:
      // Leaves the switch for the final return, so the function ends in a page for a value outside
      // the enumeration too.
      break;
  }
  return month_;
}

}  // namespace hm
