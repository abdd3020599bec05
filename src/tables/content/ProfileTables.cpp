/*
 * Loads the frames, heads, experience rows and name words behind a player's profile, and composes
 * random role names from the words. The three row tables go through one shared collector, while
 * the word file, a list of lists, has its own loader that runs after them. Rows are looked up by
 * their place in the table, and composeName() draws from the two word lists that a successful load
 * leaves filled.
 */
#include "tables/content/ProfileTables.h"

#include "base/Random.h"
#include "tables/content/TableRows.h"

namespace hm {

namespace {

using table_rows::positionField;

// Only 1 and 2 are valid. A value such as 3 fails the field and is still cast and returned, so the
// result counts only if the load succeeds.
FrameCatalog frameCatalog(const FieldReader& field) {
  const int catalog = field.toInt();
  if (!field.failed() && catalog != 1 && catalog != 2) field.fail("expected catalog 1 or 2");
  return static_cast<FrameCatalog>(catalog);
}

// Returns an empty vector when the field is not a list. An empty word is reported but stays in the
// result, so the caller has to check for failure before using the words.
std::vector<std::string> readWords(const FieldReader& list) {
  std::vector<std::string> words;
  if (!list.expectList()) return words;
  for (size_t i = 1; i <= list.size(); ++i) {
    words.push_back(list.at(i, "word").toText());
    if (words.back().empty()) list.at(i, "word").fail("empty word");
  }
  return words;
}

// Writes straight into the caller's vectors, which may hold part of the words when an error is
// returned.
Status loadNames(const TableFolders& folders, std::vector<std::string>& nouns,
                 std::vector<std::string>& adjectives) {
  auto table = folders.load("basic_fullnames");
  if (!table) return fail(table.error());
  const FieldReader root(*table, "basic_fullnames.json");
  // The lists are told apart by place alone: nouns first, adjectives third. The second cell must
  // be a list too, but its content is not read.
  if (root.expectList()) {
    nouns = readWords(root.at(1, "nouns"));
    (void)root.at(2, "unused").expectList();
    adjectives = readWords(root.at(3, "adjectives"));
  }
  // Asked only when nothing has failed yet, so a list left empty by a read error is not reported
  // as having no words.
  if (!root.failed() && (nouns.empty() || adjectives.empty()))
    root.fail("both word lists need words");
  if (root.failed()) return fail(root.error());
  return {};
}

}  // namespace

Result<ProfileTables> ProfileTables::load(const TableFolders& folders) {
  ProfileTables t;
  table_rows::GroupLoad load;
  load.take(table_rows::loadList(folders, "basic_frame",
                                 [](const FieldReader& row, size_t position) {
                                   return FrameRow{.id = positionField(row, "id", position),
                                                   .catalog = frameCatalog(row.key("catalog")),
                                                   .condition = row.key("condition").toText(),
                                                   .icon = row.key("icon").toText(),
                                                   .name = row.key("name").toText(),
                                                   .desc = row.key("desc").toText()};
                                 }),
            t.frames_);
  load.take(table_rows::loadList(folders, "basic_head",
                                 [](const FieldReader& row, size_t position) {
                                   return HeadRow{.id = positionField(row, "id", position),
                                                  .icon = row.key("icon").toText(),
                                                  .size = row.key("size").toNumber(),
                                                  .catalog = row.key("catalog").toInt(),
                                                  .condition = row.key("condition").toText()};
                                 }),
            t.heads_);
  // These rows carry no level of their own. The cells are read by place, and the level is the
  // row's position, which is what exp() looks up.
  load.take(table_rows::loadList(folders, "basic_exps",
                                 [](const FieldReader& row) {
                                   return ExpRow{.team = row.at(1, "team").toInt(),
                                                 .hero = row.at(2, "hero").toInt(),
                                                 .action_point = row.at(3, "action points").toInt(),
                                                 .prestige = row.at(4, "prestige").toInt()};
                                 }),
            t.exps_);
  // Row errors are returned before the word file is opened.
  if (load.failed()) return load.error();
  if (Status names = loadNames(folders, t.nouns_, t.adjectives_); !names)
    return fail(names.error());
  return t;
}

std::string ProfileTables::composeName(int64_t deviceSeconds) const {
  // load() refuses empty word lists, so this serves tables that were never loaded. Without it the
  // upper bound below would be -1.
  if (nouns_.empty() || adjectives_.empty()) return {};
  Random random(static_cast<uint64_t>(deviceSeconds));
  // The bounds are inclusive, hence size() - 1: 200 nouns give 0 to 199. The noun must be drawn
  // before the adjective, because swapping the two draws would change the name a given second
  // produces.
  const auto noun = random.between(0, static_cast<int64_t>(nouns_.size()) - 1);
  const auto adjective = random.between(0, static_cast<int64_t>(adjectives_.size()) - 1);
  return adjectives_[static_cast<size_t>(adjective)] + nouns_[static_cast<size_t>(noun)];
}

const FrameRow* ProfileTables::frame(int id) const {
  return table_rows::rowAt(frames_, id);
}
const HeadRow* ProfileTables::head(int id) const {
  return table_rows::rowAt(heads_, id);
}
// Levels count from 1, as the row for level L is row L of the table.
const ExpRow* ProfileTables::exp(int level) const {
  return table_rows::rowAt(exps_, level);
}

}  // namespace hm
