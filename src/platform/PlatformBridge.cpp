/*
 * Routes calls to the platform's answer() and keeps handlers in two tables: pending_ by method,
 * for one use, and events_ by event name, for repeated use. The platform side comes back through
 * finishCall() and raiseEvent(), which check that the owner is alive before running a handler.
 */
#include "platform/PlatformBridge.h"

#include <utility>

namespace hm {

BridgeAnswer PlatformBridge::callToPlatform(std::string_view method, const Value& args) {
  return answer(method, args, false);
}

BridgeAnswer PlatformBridge::callToPlatform(std::string_view method, const Value& args,
                                            const Lifetime& owner, BridgeHandler handler) {
  // Kept before the call is answered: a native side may finish it from inside the call.
  pending_[std::string(method)] = Bound{LifetimeWatch(owner), std::move(handler)};
  return answer(method, args, true);
}

void PlatformBridge::registerEventByScriptFunction(std::string_view event, const Lifetime& owner,
                                                   BridgeHandler handler) {
  events_[std::string(event)] = Bound{LifetimeWatch(owner), std::move(handler)};
  (void)answer("registerEventByScriptFunction", Value{{"event", event}}, true);
}

bool PlatformBridge::hasPendingHandler(std::string_view method) const {
  auto it = pending_.find(std::string(method));
  return it != pending_.end() && it->second.owner.alive();
}

std::optional<std::string> PlatformBridge::raiseEvent(std::string_view event,
                                                      const std::vector<Value>& values) {
  auto it = events_.find(std::string(event));
  // A dead owner's entry stays in the table until a new registration replaces it, so it must be
  // checked on each raise.
  if (it == events_.end() || !it->second.owner.alive()) return std::nullopt;
  // A copy: the handler may register a new one (a restarted application does).
  BridgeHandler fn = it->second.fn;
  return fn(values);
}

bool PlatformBridge::finishCall(std::string_view method, const std::vector<Value>& values) {
  auto it = pending_.find(std::string(method));
  if (it == pending_.end()) return false;
  Bound bound = std::move(it->second);
  // Erased before the handler runs, so the handler may make the same call again and its new entry
  // is kept.
  pending_.erase(it);
  if (!bound.owner.alive()) return false;
  bound.fn(values);
  return true;
}

}  // namespace hm
