#pragma once
// The feature services against the real local realm: the game signs in to a save through its
// screens and runs the thirteen loads, then a test drives one service and reads what its
// events said, what the player state holds and what the realm stored.
#include <memory>
#include <string_view>
#include <vector>

#include "app/frame/AppBase.h"
#include "app/frame/ProxyBase.h"
#include "base/Lifetime.h"
#include "realm/CommandContext.h"
#include "support/Journey.h"

namespace hm::test {

// The events of one type that a service dispatched since `record` began.
template <class E>
struct Recorded {
  std::vector<E> events;
  size_t size() const { return events.size(); }
  bool empty() const { return events.empty(); }
  const E& last() const { return events.back(); }
};

class ServiceTest : public Journey {
 protected:
  // Signs in through the screens and waits for the loads; the hub is not built yet.
  void signInAndLoad(const Save& save = Save::veteran());

  template <class P>
  std::shared_ptr<P> service(bool shared = false) {
    return app().createProxy<P>(shared);
  }
  template <class E, class P>
  std::shared_ptr<Recorded<E>> record(P& proxy) {
    auto recorded = std::make_shared<Recorded<E>>();
    proxy.events().template on<E>(
        listening_, [recorded](const E& event) { recorded->events.push_back(event); });
    return recorded;
  }

  // Steps until every call is answered.
  void answer() { settle(); }
  // The tip or alert text on screen, empty when none; closes it.
  std::string takeTip();

  // Reads of what the realm stored for the signed-in role.
  int64_t stored(std::string_view field);
  int64_t storedItem(int64_t itemId);
  int64_t storedCount(std::string_view sql);

  Lifetime listening_;
};

}  // namespace hm::test
