/*
 * Derives action point regeneration from a point count, its stamp and the current time, leaving
 * the caller to store the result.
 */
#include "app/views/hub/ActionPointClock.h"

#include <algorithm>

namespace hm {

std::optional<ActionPoints> ActionPointClock::regenerate(ActionPoints current, int64_t now) const {
  if (current.points >= cap_ || interval_ <= 0) return std::nullopt;
  const int64_t elapsed = now - current.stamp;
  if (elapsed < interval_) return std::nullopt;
  const int64_t gained = elapsed / interval_;
  // The stamp advances by whole intervals, so leftover seconds still count: interval 300, stamp
  // 1000 and now 1700 give 2 points and stamp 1600.
  ActionPoints next{current.points + gained, current.stamp + gained * interval_};
  // Going past the cap restarts the interval from now.
  if (next.points > cap_) next = {cap_, now};
  return next;
}

std::optional<int64_t> ActionPointClock::secondsToNext(ActionPoints current, int64_t now) const {
  if (current.points >= cap_) return std::nullopt;
  return std::max<int64_t>(0, current.stamp + interval_ - now);
}

}  // namespace hm
