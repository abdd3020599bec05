#pragma once
// The one game-configuration object: the configuration the server sends ("config.get"),
// and the server clock, which runs `fix_time` seconds ahead of the device.
#include <cstdint>

#include "base/Value.h"

namespace hm {

class Clock;

class Config {
 public:
  explicit Config(const Clock& clock) : clock_(clock) {}

  // Takes the whole `message` record of the configuration reply.
  void init(const Value& message);
  void clear();
  bool loaded() const { return data_.present(); }
  const Value& data() const { return data_; }

  // Server time in seconds: the device time plus `fix_time`.
  int64_t now() const;
  int64_t fixTime() const { return fixTime_; }
  int64_t maxActionPoint() const { return data_["max_action_point"].integer(); }

 private:
  const Clock& clock_;
  Value data_;
  int64_t fixTime_ = 0;
};

}  // namespace hm
