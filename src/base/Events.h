#pragma once
// The event facility that services, Role, Config and the badge model carry. Events are
// typed structs that carry their upper-case name:
//
//   struct GoldChanged { static constexpr const char* kName = "ROLE_GOLD_CHANGE"; int64_t gold; };
//   role.events().on<GoldChanged>(lifetime(), [this](const GoldChanged& e) { … });
//   role.events().dispatch(GoldChanged{500});
//
// Names are compared in upper case. Events that only exist as names (the tutorial's guide
// events, announced by many screens) travel as NamedEvent with a Value payload; a named
// listener also hears typed events of its name. Listeners are called in registration order
// over a snapshot, so a listener may add or remove listeners, or end its owner, safely; one
// that calls Delivery::stop ends the delivery.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "base/Lifetime.h"
#include "base/Value.h"

namespace hm {

struct NamedEvent {
  std::string name;
  Value payload;
};

class Delivery {
 public:
  void stop() { stopped_ = true; }
  bool stopped() const { return stopped_; }

 private:
  bool stopped_ = false;
};

using ListenerId = uint64_t;

std::string upperName(std::string_view name);

class EventHub {
 public:
  EventHub() = default;
  EventHub(const EventHub&) = delete;
  EventHub& operator=(const EventHub&) = delete;

  template <class E, class F>
  ListenerId on(const Lifetime& owner, F&& fn) {
    std::function<void(const E&, Delivery&)> call;
    if constexpr (std::is_invocable_v<F, const E&, Delivery&>) {
      call = std::forward<F>(fn);
    } else {
      call = [f = std::forward<F>(fn)](const E& e, Delivery&) { f(e); };
    }
    return add(owner, E::kName, typeid(E), [call = std::move(call)](const void* e, Delivery& d) {
      call(*static_cast<const E*>(e), d);
    });
  }

  template <class F>
  ListenerId onNamed(const Lifetime& owner, std::string_view name, F&& fn) {
    std::function<void(const NamedEvent&, Delivery&)> call;
    if constexpr (std::is_invocable_v<F, const NamedEvent&, Delivery&>) {
      call = std::forward<F>(fn);
    } else {
      call = [f = std::forward<F>(fn)](const NamedEvent& e, Delivery&) { f(e); };
    }
    return add(owner, name, typeid(NamedEvent),
               [call = std::move(call)](const void* e, Delivery& d) {
                 call(*static_cast<const NamedEvent*>(e), d);
               });
  }

  template <class E>
  void dispatch(const E& event) {
    if constexpr (std::is_same_v<E, NamedEvent>) {
      deliver(event.name, typeid(NamedEvent), &event, nullptr);
    } else {
      NamedEvent named{E::kName, {}};
      if constexpr (requires { event.payload(); }) named.payload = event.payload();
      deliver(E::kName, typeid(E), &event, &named);
    }
  }
  void dispatchNamed(std::string_view name, Value payload = {}) {
    dispatch(NamedEvent{std::string(name), std::move(payload)});
  }

  void remove(ListenerId id);
  void removeOwner(const Lifetime& owner);
  void removeByName(std::string_view name);
  bool hasListener(std::string_view name) const;

 private:
  struct Entry {
    ListenerId id;
    LifetimeWatch owner;
    std::type_index type;
    std::function<void(const void*, Delivery&)> call;
    bool removed = false;
  };

  ListenerId add(const Lifetime& owner, std::string_view name, std::type_index type,
                 std::function<void(const void*, Delivery&)> call);
  void deliver(std::string_view name, std::type_index type, const void* typed,
               const NamedEvent* named);

  std::unordered_map<std::string, std::vector<std::shared_ptr<Entry>>> listeners_;
  ListenerId nextId_ = 1;
};

}  // namespace hm
