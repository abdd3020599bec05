#pragma once
// Wall clock, monotonic clock and time zone, injected everywhere time matters, so that a test
// can move time forward and a daily reset can be tried at any hour.
#include <cstdint>

namespace hm {

// A local calendar date and time of day.
struct LocalTime {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int weekday = 4;  // 0 Sunday .. 6 Saturday
};

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since the Unix epoch.
  virtual int64_t nowSeconds() const { return nowMilliseconds() / 1000; }
  virtual int64_t nowMilliseconds() const = 0;
  // A clock that never jumps, for measuring spans.
  virtual int64_t monotonicMilliseconds() const = 0;
  // Offset of local time from UTC at the given moment, in seconds.
  virtual int utcOffsetSeconds(int64_t epochSeconds) const = 0;

  LocalTime local(int64_t epochSeconds) const;
  LocalTime localNow() const { return local(nowSeconds()); }
  // Epoch seconds of the local midnight that begins the day holding `epochSeconds`.
  int64_t localMidnight(int64_t epochSeconds) const;
  // Epoch seconds of the most recent local `hour`:00 at or before `epochSeconds`.
  int64_t lastLocalHour(int64_t epochSeconds, int hour) const;
};

// The machine's clock and time zone.
class SystemClock final : public Clock {
 public:
  int64_t nowMilliseconds() const override;
  int64_t monotonicMilliseconds() const override;
  int utcOffsetSeconds(int64_t epochSeconds) const override;
  static SystemClock& instance();
};

// A clock that moves only when told to; the time zone is a fixed offset.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(int64_t epochMilliseconds = 1'800'000'000'000, int utcOffset = 8 * 3600)
      : now_(epochMilliseconds), offset_(utcOffset) {}
  int64_t nowMilliseconds() const override { return now_; }
  int64_t monotonicMilliseconds() const override { return monotonic_; }
  int utcOffsetSeconds(int64_t) const override { return offset_; }
  void advanceMilliseconds(int64_t ms) {
    now_ += ms;
    monotonic_ += ms;
  }
  void advanceSeconds(int64_t s) { advanceMilliseconds(s * 1000); }
  void setNowMilliseconds(int64_t ms) { now_ = ms; }
  void setUtcOffset(int seconds) { offset_ = seconds; }

 private:
  int64_t now_;
  int64_t monotonic_ = 0;
  int offset_;
};

// Civil calendar conversions on proleptic Gregorian dates, independent of the C library.
int64_t daysFromCivil(int year, int month, int day);
LocalTime civilFromEpochSeconds(int64_t seconds);

}  // namespace hm
