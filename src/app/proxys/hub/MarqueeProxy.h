#pragma once
// The marquee service: the announcements the heartbeat brings, each shown once its time has
// come on the server clock, and the index of the next one to ask for.
#include <cstdint>

#include "app/frame/ProxyBase.h"

namespace hm {

class MarqueeProxy : public ProxyBase {
 public:
  static constexpr const char* kClass = "MarqueeProxy";

  const ValueList& getList() const { return waiting_.items(); }
  int64_t getIndex() const { return index_; }
  // The heartbeat's marquee part {list, index}.
  void read(const Value& part);
  void clearList() { waiting_ = Value::list(); }

 private:
  Value waiting_ = Value::list();
  int64_t index_ = 0;
};

}  // namespace hm
