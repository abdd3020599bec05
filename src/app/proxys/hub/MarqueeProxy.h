#pragma once
// The marquee service: the announcements the heartbeat brings. Those timed for later wait
// until the server clock passes their `delay`; the others go to the banner at once. It also
// keeps the banner's list of announcements whose tail has not yet scrolled into view, so
// that a new scene's banner can carry them on, and the index the heartbeat sends back.
#include <cstdint>
#include <string>

#include "app/frame/ProxyBase.h"

namespace hm {

class MarqueeProxy : public ProxyBase {
 public:
  static constexpr const char* kClass = "MarqueeProxy";

  // The heartbeat's marquee part {list, index}.
  void read(const Value& part);
  // The announcements on the banner; the banner appends to it and removes from it.
  Value& getList() { return list_; }
  void clearList() { list_ = Value::list(); }
  const Value& waiting() const { return delayList_; }
  int64_t getIndex() const { return index_; }

 private:
  Value list_ = Value::list();
  Value delayList_ = Value::list();
  int64_t index_ = 0;
};

}  // namespace hm
