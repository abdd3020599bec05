#pragma once
// Action points come back one at a time, one per whole refresh interval since the stored
// stamp, up to the cap (the configuration's maximum plus the team level). Points bought above
// the cap stay. The hub and the region map tick this once a second; the countdown says how
// long until the next point.
#include <cstdint>
#include <optional>

namespace hm {

struct ActionPoints {
  int64_t points = 0;
  int64_t stamp = 0;  // server seconds from which the next point accrues
  bool operator==(const ActionPoints&) const = default;
};

class ActionPointClock {
 public:
  ActionPointClock(int64_t cap, int64_t interval) : cap_(cap), interval_(interval) {}

  // The points and stamp after regenerating up to `now`; nothing when nothing changes.
  std::optional<ActionPoints> regenerate(ActionPoints current, int64_t now) const;
  // Seconds until the next point; none when at or above the cap. Never below 0.
  std::optional<int64_t> secondsToNext(ActionPoints current, int64_t now) const;
  int64_t cap() const { return cap_; }

 private:
  int64_t cap_;
  int64_t interval_;
};

}  // namespace hm
