#include "app/models/Config.h"

#include "base/Clock.h"

namespace hm {

void Config::init(const Value& message) {
  data_ = message;
  // `fix_time` arrives as the server's absolute time; keep the offset from the device.
  if (message["fix_time"].present()) fixTime_ = message["fix_time"].integer() - clock_.nowSeconds();
}

void Config::clear() {
  data_ = Value();
  fixTime_ = 0;
}

int64_t Config::now() const {
  return clock_.nowSeconds() + fixTime_;
}

}  // namespace hm
