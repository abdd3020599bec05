/*
 * Keeps a list of listeners per upper-case name and hands each event to those whose type fits.
 * Entries are shared pointers, so a delivery's snapshot and the live list see the same removed
 * flag, and a listener taken out mid-delivery is skipped.
 */
#include "base/Events.h"

#include <algorithm>

namespace hm {

std::string upperName(std::string_view name) {
  std::string out(name);
  for (char& c : out) {
    // Only ASCII letters change, whatever the locale.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

ListenerId EventHub::add(const Lifetime& owner, std::string_view name, std::type_index type,
                         std::function<void(const void*, Delivery&)> call) {
  const ListenerId id = nextId_++;
  auto& list = listeners_[upperName(name)];
  // Entries of dead owners are swept here, when the same name gets a new listener; until then
  // deliver() and hasListener() pass over them.
  std::erase_if(list, [](const auto& e) { return e->removed || !e->owner.alive(); });
  list.push_back(std::make_shared<Entry>(Entry{id, LifetimeWatch(owner), type, std::move(call)}));
  return id;
}

void EventHub::deliver(std::string_view name, std::type_index type, const void* typed,
                       const NamedEvent* named) {
  auto found = listeners_.find(upperName(name));
  if (found == listeners_.end()) return;
  const auto snapshot = found->second;  // listeners may change the list while we walk it
  Delivery delivery;
  for (const auto& entry : snapshot) {
    if (entry->removed || !entry->owner.alive()) continue;
    // The callback casts the pointer back to its own type, so the types must match exactly. A
    // typed listener therefore does not hear a NamedEvent of its name.
    if (entry->type == type) {
      entry->call(typed, delivery);
    } else if (entry->type == typeid(NamedEvent) && named) {
      entry->call(named, delivery);
    } else {
      continue;
    }
    if (delivery.stopped()) break;
  }
}

void EventHub::remove(ListenerId id) {
  for (auto& [name, list] : listeners_) {
    for (auto& entry : list) {
      // The flag is set before erasing, for a delivery that still holds the entry in its snapshot.
      if (entry->id == id) entry->removed = true;
    }
    std::erase_if(list, [](const auto& e) { return e->removed; });
  }
}

void EventHub::removeOwner(const Lifetime& owner) {
  for (auto& [name, list] : listeners_) {
    for (auto& entry : list) {
      if (entry->owner.boundTo(owner)) entry->removed = true;
    }
    std::erase_if(list, [](const auto& e) { return e->removed; });
  }
}

void EventHub::removeByName(std::string_view name) {
  auto found = listeners_.find(upperName(name));
  if (found == listeners_.end()) return;
  for (auto& entry : found->second) entry->removed = true;
  listeners_.erase(found);
}

bool EventHub::hasListener(std::string_view name) const {
  auto found = listeners_.find(upperName(name));
  if (found == listeners_.end()) return false;
  return std::any_of(found->second.begin(), found->second.end(),
                     [](const auto& e) { return !e->removed && e->owner.alive(); });
}

}  // namespace hm
