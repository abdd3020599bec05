#pragma once
// The per-stage counts the realm keeps as text of blank-separated numbers, one per stage in
// stage order (a challenge map's stars, attempts used and attempts bought; a time door's best
// stars), and the progress the fights of a challenge map and a time door write. The submit
// commands and the families that start those fights share them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hm::realm {

struct CommandContext;

// Ten numbers at least: a missing or malformed number is 0.
class StageCounts {
 public:
  static constexpr size_t kStages = 10;

  explicit StageCounts(std::string_view text, size_t stages = kStages);
  // The number at stage `sort` (from 1); 0 outside the stages.
  int64_t at(int64_t sort) const;
  void set(int64_t sort, int64_t value);
  void add(int64_t sort, int64_t amount) { set(sort, at(sort) + amount); }
  std::string text() const;

 private:
  std::vector<int64_t> counts_;
};

// A challenge map's point as the map family keeps it in `map_points`.
struct ChallengePoint {
  int64_t catalog = 0;
  int64_t mapid = 0;
  StageCounts star{""};
  StageCounts used{""};
  StageCounts bought{""};
  int64_t open = 0;

  static ChallengePoint load(CommandContext& context, int64_t catalog, int64_t mapid);
  void save(CommandContext& context) const;
};

// A time door's best stars by difficulty, and the runs of both doors used today ("a b").
class DoorRuns {
 public:
  explicit DoorRuns(CommandContext& context) : context_(context) {}

  StageCounts stars(int64_t door);
  int64_t runsToday(int64_t door);
  // A run that counted: one more run of the door today and the difficulty's best stars; the
  // new `timedoor` text of the role.
  std::string record(int64_t door, int64_t sort, int64_t star);

 private:
  CommandContext& context_;
};

}  // namespace hm::realm
