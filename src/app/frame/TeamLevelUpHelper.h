#pragma once
// Remembers a team level-up that any reply carried and opens the level-up popup for it once,
// on the next frame: after the reply handler has run, or after a battle when the battle took
// charge of it.
#include <cstdint>
#include <functional>

#include "app/frame/ProxyBase.h"

namespace hm {

class TeamLevelUpHelper : public ProxyBase {
 public:
  static constexpr const char* kClass = "TeamLevelUpHelper";

  void enable(int64_t level);
  bool pending() const { return level_ > 0; }
  // With a level-up pending, opens the popup on the next frame and runs `then` when it
  // closes; without one, runs `then` at once.
  void showView(std::function<void()> then = {});

 private:
  int64_t level_ = 0;
};

}  // namespace hm
