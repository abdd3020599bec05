#pragma once
// The challenge maps' service: a region's ladder of stages, the player stage of every region,
// NPC stages started and submitted, the player stage decided by the realm, sweeps and bought
// attempts. Each reply's outcome is written into the region's challenge point that `Role`
// keeps before the event goes out, and stages fought or swept count towards the daily quest.
// Each creator holds a fresh instance and hands it to the screens it opens.
#include <cstdint>

#include "app/frame/ProxyBase.h"

namespace hm {

class Node;

struct ChallengeGetInfoSuccess {
  static constexpr const char* kName = "CHALLENGE_GETINFO_SUCCESS";
  Value retval;
};
struct ChallengeGetListSuccess {
  static constexpr const char* kName = "CHALLENGE_GETLIST_SUCCESS";
  Value retval;
};
struct ChallengeFightStartSuccess {
  static constexpr const char* kName = "CHALLENGE_FIGHT_START_SUCCESS";
  Value retval;
  int64_t sort = 0;  // the stage asked for; the reply does not name it
};
struct ChallengeFightSuccess {
  static constexpr const char* kName = "CHALLENGE_FIGHT_SUCCESS";
  Value retval;
};
struct ChallengeSubmitSuccess {
  static constexpr const char* kName = "CHALLENGE_FIGHT_SUBMIT_SUCCESS";
  Value retval;
};
struct ChallengeSweepSuccess {
  static constexpr const char* kName = "CHALLENGE_SWEEP_SUCCESS";
  Value retval;
};
struct ChallengeAddTimesSuccess {
  static constexpr const char* kName = "CHALLENGE_ADD_TIMES_SUCCESS";
  Value retval;
};

class ChallengeProxy : public ProxyBase {
 public:
  static constexpr const char* kClass = "ChallengeProxy";

  void getInfo(int64_t catalog, int64_t mapid);
  void getList(Node* sender = nullptr);
  // The player stage, decided by the realm.
  void fight(int64_t catalog, int64_t mapid, int64_t sort, Node* sender = nullptr);
  // An NPC stage's fight, to be fought here and submitted with `fight_end`.
  void fight_star(int64_t catalog, int64_t mapid, int64_t sort, Node* sender = nullptr);
  void fight_end(int64_t catalog, int64_t mapid, int64_t sort, int win, int star);
  void sweep(int64_t catalog, int64_t mapid, int64_t sort, Node* sender = nullptr);
  void addTimes(int64_t catalog, int64_t mapid, int64_t sort, Node* sender = nullptr);

 private:
  enum class Outcome { Fight, Sweep, AddTimes };
  // Copies what the reply carries into the challenge point it names, when the role has it.
  void writeOutcome(const Value& result, Outcome outcome);
  void reportStage();
};

}  // namespace hm
