#pragma once
// The time doors' service: a door's stars by difficulty, the start of a run (fought here,
// like a stage) and its submission. A counted run replaces the role's runs of today, reports
// the door's daily quest and redraws the hub's door badge.
#include <cstdint>

#include "app/frame/ProxyBase.h"

namespace hm {

class Node;

struct DoorGetInfoSuccess {
  static constexpr const char* kName = "DOOR_GET_INFO_SUCCESS";
  Value retval;
};
struct DoorCombatStartSuccess {
  static constexpr const char* kName = "DOOR_COMBAT_START_SUCCESS";
  Value retval;  // the run's combat data, with `door_id`, `sort` and `background`
};
struct DoorSubmitSuccess {
  static constexpr const char* kName = "COMBAT_DOOR_SUBMIT";
  Value retval;
};

class DoorProxy : public ProxyBase {
 public:
  static constexpr const char* kClass = "DoorProxy";

  void getInfo(int door);
  void combat_start(int doorId, int sort, Node* sender = nullptr);
  void door_submit(int doorId, int sort, int win, int star);
};

}  // namespace hm
