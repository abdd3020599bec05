/*
 * Loads the captains, the guild skills and the guild talents, and looks up single rows of them.
 * Captains are found by their place in a flat list, skills and talents by group and level. Levels
 * start at 0 while rows count from 1, and this shift runs through the whole code: levelField()
 * enforces it while loading, and skill() and talent() apply it when looking up.
 */
#include "tables/content/GuildTables.h"

#include "base/Strings.h"
#include "tables/content/EncodedText.h"
#include "tables/content/TableRows.h"

namespace hm {

namespace {

using table_rows::positionField;

// Levels start at 0, so the row at position n describes level n - 1.
int levelField(const FieldReader& row, size_t position) {
  // Row 3 must hold level 2; a 3 there fails with "expected level 2 at row 3". Without this check
  // a gap or swapped rows would make the level lookups return the wrong row without notice.
  const FieldReader field = row.key("level");
  const int level = field.toInt();
  // The comparison is skipped when the number could not be read, so the reader's own message
  // stands.
  if (!field.failed() && level != static_cast<int>(position) - 1)
    field.fail("expected level " + std::to_string(position - 1) + " at row " +
               std::to_string(position));
  return level;
}

// The accepted range mirrors the values of CaptainBonus; a new kind needs both changed together.
CaptainBonus bonusKind(const FieldReader& field) {
  const int kind = field.toInt();
  if (!field.failed() && (kind < 1 || kind > 3)) field.fail("expected a bonus kind from 1 to 3");
  // The cast also runs for a refused number. That is well defined, as the enum is based on int,
  // but the result then matches no named kind, and the failure noted on the field is what marks
  // it.
  return static_cast<CaptainBonus>(kind);
}

}  // namespace

Result<GuildTables> GuildTables::load(const TableFolders& folders) {
  GuildTables t;
  table_rows::GroupLoad load;
  load.take(table_rows::loadList(folders, "basic_captain",
                                 [](const FieldReader& row, size_t position) {
                                   // captain() looks up by place in the list, so the ids must
                                   // follow the row order.
                                   return CaptainRow{.id = positionField(row, "id", position),
                                                     .name = row.key("name").toText(),
                                                     .class_ = row.key("class").toInt(),
                                                     .catalog = bonusKind(row.key("catalog")),
                                                     .reward_type = row.key("reward_type").toInt(),
                                                     .effect = row.key("effect").toInt(),
                                                     .desc = row.key("desc").toText(),
                                                     .icon = row.key("icon").toInt()};
                                 }),
            t.captains_);
  load.take(table_rows::loadGroups(folders, "basic_guild_skills", "skill",
                                   [](const FieldReader& row, size_t position, size_t skill) {
                                     // The group's number reaches the row reader as a third
                                     // argument, so that the row's id is read against the group it
                                     // sits in and its level against its place there.
                                     return GuildSkillRow{
                                         .id = table_rows::groupField(row, "id", skill),
                                         .level = levelField(row, position),
                                         .name = row.key("name").toText(),
                                         .desc = row.key("desc").toText(),
                                         .effect = readAttributeText(row.key("effect")),
                                         .exp = row.key("exp").toInt(),
                                         .condition = row.key("condition").toText()};
                                   }),
            t.skills_);
  load.take(table_rows::loadGroups(folders, "basic_guild_talent", "talent",
                                   [](const FieldReader& row, size_t position, size_t talent) {
                                     // The effect stays plain text here, unlike a skill's, because
                                     // memberCap() reads it as a number.
                                     return GuildTalentRow{
                                         .id = table_rows::groupField(row, "id", talent),
                                         .level = levelField(row, position),
                                         .name = row.key("name").toText(),
                                         .desc = row.key("desc").toText(),
                                         .effect = row.key("effect").toText(),
                                         .exp = row.key("exp").toInt()};
                                   }),
            t.talents_);
  // All three tables have been attempted by now; one failure among them discards the whole set.
  if (load.failed()) return load.error();
  return t;
}

const CaptainRow* GuildTables::captain(int id) const {
  return table_rows::rowAt(captains_, id);
}

// Level 0 of skill 2 is row 1 of group 2. A level past the last row gives null, so a caller asking
// for level + 1 to show the next upgrade must expect null at the top.
const GuildSkillRow* GuildTables::skill(int s, int level) const {
  return table_rows::rowAt(skills_, s, level + 1);
}

const GuildTalentRow* GuildTables::talent(int t, int level) const {
  return table_rows::rowAt(talents_, t, level + 1);
}

// Talent 1 carries the member cap, so its place as the first group matters. A row whose effect
// text is "40" gives 40; a level without a row gives 0, which callers must not mistake for a real
// cap.
int GuildTables::memberCap(int level) const {
  const GuildTalentRow* row = talent(1, level);
  return row ? static_cast<int>(toInteger(row->effect, 0)) : 0;
}

}  // namespace hm
