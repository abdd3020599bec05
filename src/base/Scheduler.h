#pragma once
// Timers that advance with the frame clock. Every timer is bound to an owner's Lifetime and
// never fires after the owner is gone. Timers due in one step fire in the order they fall
// due; a repeating timer fires at most once per step, so a slow frame never replays a burst.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "base/Lifetime.h"

namespace hm {

using TimerId = uint64_t;

class Scheduler {
 public:
  // Once, `seconds` from now (0 means the next step).
  TimerId after(const Lifetime& owner, double seconds, std::function<void()> fn);
  // Every `interval` seconds; 0 means every step.
  TimerId every(const Lifetime& owner, double interval, std::function<void()> fn);
  // Once, on the next step. The same as after(owner, 0, fn).
  TimerId nextFrame(const Lifetime& owner, std::function<void()> fn) {
    return after(owner, 0, std::move(fn));
  }
  void cancel(TimerId id);
  bool pending(TimerId id) const;

  // Moves time on by `dt` seconds and runs what fell due.
  void advance(double dt);
  double now() const { return now_; }
  size_t size() const { return timers_.size(); }

 private:
  struct Timer {
    TimerId id;
    LifetimeWatch owner;
    double due;
    double interval;  // < 0: once
    std::function<void()> fn;
    bool cancelled = false;
  };

  TimerId add(const Lifetime& owner, double delay, double interval, std::function<void()> fn);

  std::vector<std::shared_ptr<Timer>> timers_;
  double now_ = 0;
  TimerId nextId_ = 1;
};

}  // namespace hm
