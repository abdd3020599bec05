#pragma once
// The arena's service: its standing and opponents, fights the realm decides and records,
// extra fights bought, and the fight log, whose rows it replays as a log source. It keeps
// nothing itself: every creator (the hub, the daily quest list, the arena activity, the arena
// screen) holds a fresh instance and hears only its own replies.
#include <cstdint>

#include "app/frame/ProxyBase.h"
#include "app/proxys/battle/BattleLogSource.h"

namespace hm {

class Node;

struct ArenaInfoSuccess {
  static constexpr const char* kName = "INFO_SUCCESS";
  Value retval;
};
struct ArenaRefreshSuccess {
  static constexpr const char* kName = "REFRESH_SUCCESS";
  Value retval;
};
struct ArenaFightSuccess {
  static constexpr const char* kName = "FIGHT_SUCCESS";
  Value retval;  // the recorded fight
};
struct ArenaGetLogSuccess {
  static constexpr const char* kName = "GET_LOG_SUCCESS";
  Value retval;
};
struct ArenaAddTimesSuccess {
  static constexpr const char* kName = "ADD_TIMES_SUCCESS";
  Value retval;
};
struct ArenaClearSuccess {
  static constexpr const char* kName = "CLEAR_SUCCESS";
  Value retval;
};

class ArenaProxy : public ProxyBase, public BattleLogSource {
 public:
  static constexpr const char* kClass = "ArenaProxy";

  void getInfo();
  void refresh(Node* sender = nullptr);
  // A fight against an offered opponent; one more towards the arena's daily quest.
  void fight(int64_t opponent, Node* sender = nullptr);
  void getLog(Node* sender = nullptr);
  void getLogResult(int64_t id) override;
  void addTimes(Node* sender = nullptr);
  void clear(int64_t id);

  EventHub& logEvents() override { return events(); }
};

}  // namespace hm
