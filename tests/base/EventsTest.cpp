/*
 * Checks that one dispatch reaches both typed and named listeners, and that a listener lasts no
 * longer than the Lifetime it was registered with. Listeners run in the order they were added. One
 * test changes the listeners while a dispatch is running.
 */
#include <gtest/gtest.h>

#include <memory>

#include "base/Events.h"

namespace hm {
namespace {

struct GoldChanged {
  static constexpr const char* kName = "ROLE_GOLD_CHANGE";
  int64_t gold = 0;
  Value payload() const { return Value{{"gold", gold}}; }
};

TEST(Events, TypedAndNamedListenersHearOneDispatch) {
  EventHub hub;
  Lifetime owner;
  int64_t typed = 0;
  int64_t named = 0;
  hub.on<GoldChanged>(owner, [&](const GoldChanged& e) { typed = e.gold; });
  // Names match whatever their case: this lower-case registration still hears ROLE_GOLD_CHANGE.
  hub.onNamed(owner, "role_gold_change",
              [&](const NamedEvent& e) { named = e.payload["gold"].integer(); });
  hub.dispatch(GoldChanged{500});
  EXPECT_EQ(typed, 500);
  EXPECT_EQ(named, 500);
  EXPECT_TRUE(hub.hasListener("Role_Gold_Change"));
}

TEST(Events, ListenersDieWithTheirOwner) {
  EventHub hub;
  int calls = 0;
  {
    auto owner = std::make_unique<Lifetime>();
    hub.on<GoldChanged>(*owner, [&](const GoldChanged&) { ++calls; });
    hub.dispatch(GoldChanged{});
  }
  hub.dispatch(GoldChanged{});
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(hub.hasListener(GoldChanged::kName));
}

TEST(Events, ChangesDuringDispatchAreSafeAndStopEndsDelivery) {
  EventHub hub;
  auto first = std::make_unique<Lifetime>();
  Lifetime second;
  std::vector<int> order;
  hub.on<GoldChanged>(*first, [&](const GoldChanged&, Delivery&) {
    order.push_back(1);
    // The hub must keep this callable alive until it returns, because the next line still uses its
    // captures.
    first.reset();  // the listener ends its own owner
    hub.on<GoldChanged>(second, [&](const GoldChanged&) { order.push_back(9); });
  });
  hub.on<GoldChanged>(second, [&](const GoldChanged&, Delivery& d) {
    order.push_back(2);
    d.stop();
  });
  hub.on<GoldChanged>(second, [&](const GoldChanged&) { order.push_back(3); });
  hub.dispatch(GoldChanged{});
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  order.clear();
  // Listener 1 went with its owner, and 2 stops delivery before 3 and the late 9, so only 2 is
  // recorded.
  hub.dispatch(GoldChanged{});
  EXPECT_EQ(order, (std::vector<int>{2}));
}

TEST(Events, RemoveByOwnerLeavesOthers) {
  EventHub hub;
  Lifetime screen;
  Lifetime other;
  int calls = 0;
  hub.onNamed(screen, "VIEW_OPEN", [&](const NamedEvent&) { calls += 1; });
  // Adding 1 or 10 shows who ran: 10 means only this listener, 11 would mean both.
  const ListenerId id = hub.onNamed(other, "VIEW_OPEN", [&](const NamedEvent&) { calls += 10; });
  hub.removeOwner(screen);
  hub.dispatchNamed("view_open");
  EXPECT_EQ(calls, 10);
  hub.remove(id);
  EXPECT_FALSE(hub.hasListener("VIEW_OPEN"));
}

}  // namespace
}  // namespace hm
