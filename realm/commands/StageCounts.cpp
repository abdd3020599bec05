/*
 * Keeps per-stage progress as text in the database and as a vector of numbers while it is worked
 * on. A text is parsed on reading, changed by stage number counted from 1, and joined with blanks
 * again on writing. ChallengePoint carries one `map_points` row from load() to save(), so changes
 * in between live only in memory. DoorRuns holds no numbers itself: its calls read the store
 * afresh, and record() writes both the role's `timedoor` text and the `door_stars` row.
 */
#include "realm/commands/StageCounts.h"

#include <algorithm>

#include "base/Strings.h"
#include "realm/CommandContext.h"
#include "realm/Roles.h"
#include "realm/Statement.h"
#include "realm/Store.h"

namespace hm::realm {

namespace {

constexpr int64_t kChallengeType = 7;
constexpr size_t kDoors = 2;
constexpr size_t kDoorLevels = 6;

}  // namespace

// The list starts as `stages` zeros, so a short or empty text still yields a full list, and a
// longer text extends it. With two stages, "3" becomes 3 0 and "3 -4 5" becomes 3 0 5.
StageCounts::StageCounts(std::string_view text, size_t stages) : counts_(stages, 0) {
  const std::vector<std::string> words = splitWords(text);
  for (size_t i = 0; i < words.size(); ++i) {
    const int64_t value = std::max<int64_t>(0, toInteger(words[i], 0));
    if (i < counts_.size()) {
      counts_[i] = value;
    } else {
      counts_.push_back(value);
    }
  }
}

int64_t StageCounts::at(int64_t sort) const {
  if (sort < 1 || static_cast<size_t>(sort) > counts_.size()) return 0;
  return counts_[static_cast<size_t>(sort - 1)];
}

void StageCounts::set(int64_t sort, int64_t value) {
  // A stage outside the list is ignored, not appended, so add() changes nothing there either.
  if (sort < 1 || static_cast<size_t>(sort) > counts_.size()) return;
  counts_[static_cast<size_t>(sort - 1)] = std::max<int64_t>(0, value);
}

std::string StageCounts::text() const {
  std::string out;
  for (int64_t count : counts_) {
    if (!out.empty()) out += ' ';
    out += std::to_string(count);
  }
  return out;
}

ChallengePoint ChallengePoint::load(CommandContext& context, int64_t catalog, int64_t mapid) {
  ChallengePoint point;
  point.catalog = catalog;
  point.mapid = mapid;
  auto st = context.store.prepare(
      "SELECT star, data, data2, open FROM map_points WHERE guid = ? AND catalog = ? AND "
      "map_id = ?");
  st.with(context.guid, catalog, mapid);
  // Without a row the point keeps its defaults: zeros in all three lists and `open` 0.
  if (st.step()) {
    point.star = StageCounts(st.text(0));
    point.used = StageCounts(st.text(1));
    point.bought = StageCounts(st.text(2));
    point.open = st.integer(3);
  }
  return point;
}

// The two inserts create the region and the point where they are missing. The update needs that
// row: without it, the first save of a map would change nothing.
void ChallengePoint::save(CommandContext& context) const {
  context.store.prepare("INSERT OR IGNORE INTO map_regions (guid, catalog) VALUES (?, ?)")
      .with(context.guid, catalog)
      .run();
  context.store
      .prepare("INSERT OR IGNORE INTO map_points (guid, catalog, map_id, type) VALUES (?, ?, ?, ?)")
      .with(context.guid, catalog, mapid, kChallengeType)
      .run();
  context.store
      .prepare(
          "UPDATE map_points SET star = ?, data = ?, data2 = ?, open = ? "
          "WHERE guid = ? AND catalog = ? AND map_id = ?")
      .with(star.text(), used.text(), bought.text(), open, context.guid, catalog, mapid)
      .run();
}

StageCounts DoorRuns::stars(int64_t door) {
  auto st = context_.store.prepare("SELECT stars FROM door_stars WHERE guid = ? AND door = ?");
  st.with(context_.guid, door);
  return StageCounts(st.step() ? st.text(0) : std::string(), kDoorLevels);
}

int64_t DoorRuns::runsToday(int64_t door) {
  const StageCounts runs(Roles(context_.store).text(context_.guid, "timedoor"), kDoors);
  return runs.at(door);
}

std::string DoorRuns::record(int64_t door, int64_t sort, int64_t star) {
  Roles roles(context_.store);
  StageCounts runs(roles.text(context_.guid, "timedoor"), kDoors);
  runs.add(door, 1);
  roles.setText(context_.guid, "timedoor", runs.text());
  StageCounts best = stars(door);
  // A weaker run never lowers the record: a best of 3 stays 3 after a run with 2 stars.
  best.set(sort, std::max(best.at(sort), star));
  context_.store.prepare("INSERT OR REPLACE INTO door_stars (guid, door, stars) VALUES (?, ?, ?)")
      .with(context_.guid, door, best.text())
      .run();
  return runs.text();
}

}  // namespace hm::realm
