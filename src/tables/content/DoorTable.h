#pragma once
// The time doors: two doors of six difficulties each, fought as client-simulated battles.
// Which days a door opens and how many runs remain come from the server.
#include <string>
#include <vector>

#include "base/Result.h"
#include "tables/content/TableFolders.h"

namespace hm {

struct DoorLevelRow {
  int id = 0;    // the door
  int sort = 0;  // the difficulty
  std::string name;
  std::string desc;
  int req_level = 0;
  int action_point = 0;
  int background = 0;      // "map/small/<background>.png"
  std::string show_loots;  // RewardString without counts
  std::string show_npc;    // NPC unit groups: ordinary enemies, then bosses
};

class DoorTable {
 public:
  static Result<DoorTable> load(const TableFolders& folders);

  const std::vector<std::vector<DoorLevelRow>>& doors() const { return doors_; }
  // Door d at difficulty s, or nothing.
  const DoorLevelRow* level(int door, int sort) const;

 private:
  std::vector<std::vector<DoorLevelRow>> doors_;
};

}  // namespace hm
