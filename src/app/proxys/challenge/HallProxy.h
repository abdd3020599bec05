#pragma once
// The hall's service: the player's place and the places it may challenge, duels the realm
// decides and records, and the hall log, whose rows it replays as a log source. The hall
// screen holds its own instance.
#include <cstdint>

#include "app/frame/ProxyBase.h"
#include "app/proxys/battle/BattleLogSource.h"

namespace hm {

class Node;

struct HallInfoSuccess {
  static constexpr const char* kName = "INFO_SUCCESS";
  Value retval;
};
struct HallRefreshSuccess {
  static constexpr const char* kName = "REFRESH_SUCCESS";
  Value retval;
};
struct HallLogSuccess {
  static constexpr const char* kName = "LOG_SUCCESS";
  Value retval;
};
struct HallFightSuccess {
  static constexpr const char* kName = "FIGHT_SUCCESS";
  Value retval;  // the recorded fight
};

class HallProxy : public ProxyBase, public BattleLogSource {
 public:
  static constexpr const char* kClass = "HallProxy";

  void getInfo();
  void refresh(Node* sender = nullptr);
  void getLog(Node* sender = nullptr);
  void getLogResult(int64_t id) override;
  // A duel for the place `rank`.
  void fight(int64_t rank, Node* sender = nullptr);

  EventHub& logEvents() override { return events(); }
};

}  // namespace hm
