/*
 * Loads the doors as a list of difficulty lists and finds one level by door and difficulty. Both
 * numbers are places in those lists, so the lookup needs no search.
 */
#include "tables/content/DoorTable.h"

#include "tables/content/EncodedText.h"
#include "tables/content/TableRows.h"

namespace hm {

Result<DoorTable> DoorTable::load(const TableFolders& folders) {
  DoorTable t;
  auto doors = table_rows::loadGroups(
      folders, "basic_door", "door", [](const FieldReader& row, size_t position, size_t door) {
        // The id is read against the door's number, and sort against the row's place within that
        // door.
        return DoorLevelRow{
            .id = table_rows::groupField(row, "id", door),
            .sort = table_rows::positionField(row, "sort", position),
            .name = row.key("name").toText(),
            .desc = row.key("desc").toText(),
            .req_level = row.key("req_level").toInt(),
            .action_point = row.key("action_point").toInt(),
            .background = row.key("background").toInt(),
            .show_loots = readRewardText(row.key("show_loots"), RewardCounts::Optional),
            .show_npc = row.key("show_npc").toText()};
      });
  // A failed load returns here, before the value is taken out.
  if (!doors) return fail(doors.error());
  t.doors_ = std::move(doors).value();
  return t;
}

const DoorLevelRow* DoorTable::level(int door, int sort) const {
  return table_rows::rowAt(doors_, door, sort);
}

}  // namespace hm
