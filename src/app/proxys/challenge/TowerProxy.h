#pragma once
// The tower's service: the floors ahead, and an attack on the next floor that the realm
// decides and records; a won attack raises the role's cleared floor before the event.
#include "app/frame/ProxyBase.h"

namespace hm {

class Node;

struct TowerGetListSuccess {
  static constexpr const char* kName = "TOWER_GETLIST_SUCCESS";
  Value retval;
};
struct TowerFightSuccess {
  static constexpr const char* kName = "TOWER_FIGHT_SUCCESS";
  Value retval;  // the recorded fight, with `win` and, on a win, `tower_id`
};

class TowerProxy : public ProxyBase {
 public:
  static constexpr const char* kClass = "TowerProxy";

  void getList(Node* sender = nullptr);
  void fight(Node* sender = nullptr);
};

}  // namespace hm
