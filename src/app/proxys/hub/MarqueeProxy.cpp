#include "app/proxys/hub/MarqueeProxy.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/models/Config.h"

namespace hm {

HM_REGISTER_SERVICE(MarqueeProxy);

void MarqueeProxy::read(const Value& part) {
  for (const Value& entry : part["list"].items()) waiting_.push(entry);
  index_ = part["index"].integer(index_);
  Value later = Value::list();
  for (const Value& entry : waiting_.items()) {
    if (entry["delay"].integer() <= config().now()) {
      app().showMarquee(entry);
    } else {
      later.push(entry);
    }
  }
  waiting_ = std::move(later);
}

}  // namespace hm
