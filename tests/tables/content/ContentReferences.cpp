/*
 * Takes apart the short texts in which table cells name other rows, looks those rows up and notes
 * a fault where one leads nowhere. Heroes, NPC units and pictures are gathered in sets instead,
 * for the tests to compare with other tables, the art or a kept list. A fault does not end the
 * walk, so one run can report many. The area walkers share one collector, and expectList then sets
 * the gathered names against a text file in the source tree.
 */
#include "ContentReferences.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "base/Strings.h"

namespace hm::test {

// Commas part the entries and words part the fields: "3 3 120,1 5031 3" is 120 of currency 3 and 3
// of item 5031. Empty text is a fault here, while condition accepts it.
void References::reward(const std::string& where, const std::string& text, bool counted) {
  if (text.empty()) return fault(where, "empty reward");
  for (const auto& entry : split(text, ',')) {
    const auto v = splitWords(entry);
    if (v.size() < 2 || (counted && v.size() < 3)) {
      fault(where, "malformed reward entry \"" + entry + "\"");
      continue;
    }
    // The fallback -99 matches no case, so a type that is not a number ends in the default branch
    // as a fault.
    const int type = static_cast<int>(toInteger(v[0], -99));
    const int id = static_cast<int>(toInteger(v[1], -1));
    // An unreadable amount becomes -1 and is reported like a negative one; 0 passes. The entry's
    // target is still checked afterwards.
    if (v.size() > 2 && toInteger(v[2], -1) < 0) fault(where, "amount of \"" + entry + "\"");
    switch (type) {
      case 1:
        if (!t_.items().item(id)) fault(where, "no item " + std::to_string(id));
        break;
      case 2:
        hero(where, id);
        break;
      case 3:
        if (id < 1 || id > 5) fault(where, "no currency " + std::to_string(id));
        break;
      case 4:
        if (!t_.equipment().equip(id)) fault(where, "no equipment " + std::to_string(id));
        break;
      default:
        fault(where, "reward type " + v[0]);
    }
  }
}
void References::condition(const std::string& where, const std::string& text) {
  if (text.empty()) return;
  for (const auto& entry : split(text, ',')) {
    const auto v = splitWords(entry);
    std::vector<int> n;
    n.reserve(v.size());
    for (const auto& s : v) n.push_back(static_cast<int>(toInteger(s, -1)));
    // Reports a wrong word count and returns false, so the && in the cases below stops before n[1]
    // or n[2] is read past the end.
    const auto need = [&](size_t count) {
      if (n.size() != count) fault(where, "condition \"" + entry + "\"");
      return n.size() == count;
    };
    if (n.empty()) {
      fault(where, "empty condition entry");
      continue;
    }
    switch (n[0]) {
      case 1:
        if (need(2) && !t_.items().item(n[1])) fault(where, "no item " + v[1]);
        break;
      case 2:
        if (need(2)) hero(where, n[1]);
        break;
      case 3:
        // Only the word count is checked; the number itself is not looked up.
        need(2);
        break;
      case 4:
        if (need(2) && !t_.maps().region(n[1])) fault(where, "no region " + v[1]);
        break;
      case 5:
      case 6:
        // "5 1 3" looks up point (1, 3), which must exist and be a dungeon; a point of another
        // type is a fault too.
        if (need(3)) {
          const MapPointRow* p = t_.maps().point(n[1], n[2]);
          if (!p || p->type != MapObjectType::Dungeon)
            fault(where, "condition \"" + entry + "\" names no dungeon point");
        }
        break;
      default:
        fault(where, "condition code " + v[0]);
    }
  }
}
// Ids are gathered even when a group is lacking, and the set drops units that several levels
// share.
void References::npcs(const std::string& where, const std::string& showNpc) {
  const auto groups = split(showNpc, ',');
  if (groups.size() < 2) fault(where, "show_npc needs enemies and a boss");
  for (const auto& group : groups)
    for (const auto& id : splitWords(group)) npcUnits_.insert(static_cast<int>(toInteger(id)));
}
void References::frame(const std::string& where, int quality) {
  static constexpr std::array<const char*, 6> kFrames{"white",  "green",  "blue",
                                                      "purple", "orange", "red"};
  // Must come before the array access: class 4 reads index 3 and gives
  // "images/ui/frame_purple.png", while 0 or 7 would read outside the array.
  if (quality < 1 || quality > 6) return fault(where, "class " + std::to_string(quality));
  picture(std::string("images/ui/frame_") + kFrames[static_cast<size_t>(quality - 1)] + ".png");
}

void followAll(const ContentTables& t, References& r) {
  followMaps(t, r);
  followItemsAndEquipment(t, r);
  followQuestsAndGuides(t, r);
  followTiersAndShops(t, r);
}

namespace {

// A file that cannot be opened gives an empty set. Lines starting with # are skipped, which keeps
// the heading out of the comparison, and the set makes the order of lines irrelevant.
std::set<std::string> readList(const std::string& path) {
  std::set<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') lines.insert(line);
  return lines;
}

std::string listOf(const std::set<std::string>& lines) {
  std::ostringstream out;
  for (const auto& l : lines) out << l << "\n";
  return out.str();
}

}  // namespace

void expectList(const std::string& file, const std::string& heading,
                const std::set<std::string>& now) {
  const std::string path = std::string(HM_SOURCE_DIR) + "/tests/tables/content/" + file;
  // The unnamed stream is closed at the end of this statement, so the read below sees the complete
  // new file. The variable only has to be set; its value is not looked at.
  if (std::getenv("HM_UPDATE_EXPECTATIONS")) std::ofstream(path) << heading << listOf(now);
  EXPECT_EQ(listOf(readList(path)), listOf(now))
      << path << " differs from what the tables name now (HM_UPDATE_EXPECTATIONS=1 rewrites it)";
}

}  // namespace hm::test
