#pragma once
// Callbacks a whole number of battle frames from now, each bound to its owner's Lifetime. The
// battle steps them once per frame, so "on the next frame" means the same in every run.
#include <functional>
#include <vector>

#include "base/Lifetime.h"

namespace hm {

class FrameTimers {
 public:
  // `frames` 0 or 1 both mean the next step.
  void after(const Lifetime& owner, int frames, std::function<void()> fn);
  void step();
  bool empty() const { return timers_.empty(); }

 private:
  struct Timer {
    int left = 0;
    LifetimeWatch owner;
    std::function<void()> fn;
  };
  std::vector<Timer> timers_;
};

}  // namespace hm
