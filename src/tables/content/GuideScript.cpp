/*
 * Turns the basic_nav_help table into trigger rows, an opening sequence and a map of guides by
 * key. The top-level key decides where a field goes, and failures met while reading nested fields
 * are collected and checked once through the root reader. Only then are the triggers matched
 * against the guides.
 */
#include "tables/content/GuideScript.h"

#include "tables/content/TableRows.h"

namespace hm {

namespace {

GuideEntry readEntry(const FieldReader& entry) {
  GuideEntry e;
  if (!entry.expectRecord()) return e;
  e.viewName = entry.key("viewName").toText();
  e.scene = entry.key("scene").optBool(false);
  // Without `data` the entry keeps an empty movie and no subtitles, which is normal for one that
  // only has dialogue.
  if (const FieldReader data = entry.key("data"); !data.missing() && data.expectRecord()) {
    e.data.movie = data.key("movie").toText();
    e.data.type = data.key("type").toText();
    const FieldReader subtitles = data.key("subtitles");
    if (subtitles.expectList())
      for (size_t i = 1; i <= subtitles.size(); ++i) {
        // A subtitle is a positional list, not a record: 30, 90 and a text become first 30, last
        // 90 and that text.
        const FieldReader s = subtitles.at(i, "subtitle");
        e.data.subtitles.push_back({.first = s.at(1, "first frame").toInt(),
                                    .last = s.at(2, "last frame").toInt(),
                                    .text = s.at(3, "text").toText()});
      }
  }
  if (const FieldReader steps = entry.key("dialogue"); !steps.missing())
    e.dialogue = readGuideSteps(steps);
  return e;
}

GuideTrigger readTrigger(const FieldReader& row) {
  return {.catalog = row.at(1, "catalog").toInt(),
          .point = row.at(2, "point").toInt(),
          .bit = row.at(3, "bit").toInt(),
          .guide = row.at(4, "guide").toText(),
          .hint = row.at(5, "hint").toText()};
}

}  // namespace

Result<GuideScript> GuideScript::load(const TableFolders& folders) {
  auto table = folders.load("basic_nav_help");
  if (!table) return fail(table.error());
  const FieldReader root(*table, "basic_nav_help.json");
  GuideScript s;
  if (root.expectRecord()) {
    for (const auto& [key, value] : table->fields()) {
      // Going through root, rather than using the value from the loop, ties failures inside the
      // field to the root.failed() check below.
      const FieldReader field = root.key(key);
      if (key == "trigger") {
        if (field.expectList())
          for (size_t i = 1; i <= field.size(); ++i)
            s.triggers_.push_back(readTrigger(field.at(i, "trigger")));
      } else if (key == "RealmView") {
        if (field.expectList())
          for (size_t i = 1; i <= field.size(); ++i)
            s.opening_.push_back(readEntry(field.at(i, "entry")));
      } else {
        // Any key other than the two above is taken as a single-entry guide, so a new guide needs
        // no change here.
        s.guides_.emplace(key, readEntry(field));
      }
    }
  }
  if (root.failed()) return fail(root.error());
  // This waits until the whole table is read, because a trigger may come before its guide.
  // "RealmView" is not kept in guides_, so a trigger naming it is refused as well.
  for (const auto& t : s.triggers_)
    if (!s.guide(t.guide))
      return fail("basic_nav_help.json, field trigger: no guide named " + t.guide);
  return s;
}

// The map's transparent comparator lets find() take the string_view without building a
// std::string.
const GuideEntry* GuideScript::guide(std::string_view key) const {
  const auto it = guides_.find(key);
  return it == guides_.end() ? nullptr : &it->second;
}

}  // namespace hm
