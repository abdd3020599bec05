#include "battle/FrameTimers.h"

namespace hm {

void FrameTimers::after(const Lifetime& owner, int frames, std::function<void()> fn) {
  timers_.push_back(Timer{frames < 1 ? 1 : frames, LifetimeWatch(owner), std::move(fn)});
}

void FrameTimers::step() {
  if (timers_.empty()) return;
  // Timers added by a callback wait for the next step.
  std::vector<Timer> due;
  std::vector<Timer> waiting;
  for (auto& timer : timers_) {
    (--timer.left <= 0 ? due : waiting).push_back(std::move(timer));
  }
  timers_ = std::move(waiting);
  for (auto& timer : due) {
    if (timer.owner.alive()) timer.fn();
  }
}

}  // namespace hm
