/*
 * Sorts the heartbeat's announcements into those shown now and those held back. Each read first
 * releases held entries that have come due, then takes in the new ones, so a held entry is only
 * looked at when a heartbeat part arrives.
 */
#include "app/proxys/hub/MarqueeProxy.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/models/Config.h"

namespace hm {

HM_REGISTER_SERVICE(MarqueeProxy);

namespace {
bool hasDelay(const Value& entry) {
  return entry["text"]["delay"].present();
}
int64_t delayOf(const Value& entry) {
  return entry["text"]["delay"].integer();
}
}  // namespace

void MarqueeProxy::read(const Value& part) {
  const int64_t now = config().now();
  // Waiting entries that fell due go out latest-queued first.
  ValueList& waiting = delayList_.mutableItems();
  // Walking backwards keeps the remaining indexes valid after an erase. The entry is copied out
  // first, since erasing would destroy the one referred to.
  for (size_t i = waiting.size(); i-- > 0;) {
    if (delayOf(waiting[i]) < now) {
      const Value due = waiting[i];
      waiting.erase(waiting.begin() + static_cast<std::ptrdiff_t>(i));
      app().showMarquee(due);
    }
  }
  for (const Value& entry : part["list"].items()) {
    if (hasDelay(entry) && delayOf(entry) > now) {
      delayList_.push(entry);
    } else {
      app().showMarquee(entry);
    }
  }
  // A part without an index keeps the last one, so the position reached is not lost.
  if (part["index"].present()) index_ = part["index"].integer();
}

}  // namespace hm
