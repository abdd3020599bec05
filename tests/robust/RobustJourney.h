#pragma once
// The game played carelessly: a monkey of seeded random touches on the signed-in game against
// the realm, and the checks that nothing it did broke the game: a way back to the hub from
// wherever it ended, and the same balances on both sides. Runs are short by default; the
// environment makes them long (HM_ROBUST_TOUCHES) or picks another seed (HM_ROBUST_SEED). A
// long run draws one frame in sixty; HM_ROBUST_DRAW_EVERY sets another interval (0: never).
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "base/Log.h"
#include "base/Random.h"
#include "support/Journey.h"

namespace hm {
class Widget;
}  // namespace hm

namespace hm::test {

class RobustJourney : public Journey {
 protected:
  RobustJourney();
  ~RobustJourney() override;

  static int64_t touchesFromEnvironment(int64_t fallback);
  static uint64_t seedFromEnvironment(uint64_t fallback);

  void signInToTheHub();
  // The veteran's save in the realm, and the game at its first screen.
  void startWithAVeteran();
  // `touches` random touches: most on a visible control, the rest anywhere in the window.
  void monkey(Random& random, int64_t touches);
  // Taps the screens' ways out (close, back, OK) until only the hub is left; fails naming the
  // screen that offers none unless the way may stay closed (the network is down).
  bool findTheWayHome(bool mustArrive = true);
  void expectBalancesMatchTheRealm();

  // Visible controls on the running scene, topmost last.
  std::vector<Widget*> controls() const;

 private:
  LogSink previous_;
  std::set<std::string> errors_;
};

}  // namespace hm::test
