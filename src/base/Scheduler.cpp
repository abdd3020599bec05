#include "base/Scheduler.h"

#include <algorithm>

namespace hm {
namespace {
// Sums of 1/30 s steps drift by a few ulps; a timer due within this margin is due.
constexpr double kEpsilon = 1e-7;
}  // namespace

TimerId Scheduler::add(const Lifetime& owner, double delay, double interval,
                       std::function<void()> fn) {
  const TimerId id = nextId_++;
  timers_.push_back(std::make_shared<Timer>(
      Timer{id, LifetimeWatch(owner), now_ + std::max(0.0, delay), interval, std::move(fn)}));
  return id;
}

TimerId Scheduler::after(const Lifetime& owner, double seconds, std::function<void()> fn) {
  return add(owner, seconds, -1, std::move(fn));
}

TimerId Scheduler::every(const Lifetime& owner, double interval, std::function<void()> fn) {
  return add(owner, std::max(0.0, interval), std::max(0.0, interval), std::move(fn));
}

void Scheduler::cancel(TimerId id) {
  for (auto& t : timers_) {
    if (t->id == id) t->cancelled = true;
  }
}

bool Scheduler::pending(TimerId id) const {
  return std::any_of(timers_.begin(), timers_.end(), [id](const auto& t) {
    return t->id == id && !t->cancelled && t->owner.alive();
  });
}

void Scheduler::advance(double dt) {
  // Timers added during this step wait for the next one.
  now_ += std::max(0.0, dt);
  std::vector<std::shared_ptr<Timer>> due;
  for (const auto& t : timers_) {
    if (!t->cancelled && t->owner.alive() && t->due <= now_ + kEpsilon) {
      due.push_back(t);
    }
  }
  std::stable_sort(due.begin(), due.end(),
                   [](const auto& a, const auto& b) { return a->due < b->due; });
  for (const auto& t : due) {
    if (t->cancelled || !t->owner.alive()) continue;
    if (t->interval < 0) {
      t->cancelled = true;
    } else {
      // Catch up without replaying: after a long step the next fire is a whole interval away.
      t->due += t->interval;
      if (t->due <= now_ + kEpsilon) t->due = now_ + std::max(t->interval, kEpsilon * 2);
    }
    auto fn = t->fn;  // the timer may be cancelled, or its owner ended, inside the call
    fn();
  }
  std::erase_if(timers_, [](const auto& t) { return t->cancelled || !t->owner.alive(); });
}

}  // namespace hm
