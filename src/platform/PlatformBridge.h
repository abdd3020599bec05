#pragma once
// The one way into the app's native layer: a method name and an argument table go in, a
// success flag and a text (as a rule JSON) come back at once. Some calls hand over a handler
// that the native side calls later on the frame thread (a platform login, a payment), and
// named native events ("switchAccount", "exit") reach the handler registered for them.
// Every handler is bound to an owner and is never called once the owner is gone.
//
//   BridgeAnswer answer = bridge.callToPlatform("checkSdkInited");
//   bridge.registerEventByScriptFunction("switchAccount", lifetime(), [this](auto&) {
//     restart();
//     return std::string();
//   });
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/Lifetime.h"
#include "base/Value.h"

namespace hm {

struct BridgeAnswer {
  bool ok = false;
  std::string text;
};

// What the native side passes to a handler, and the text the handler gives back (the "exit"
// handler answers the account information; the others answer nothing).
using BridgeHandler = std::function<std::string(const std::vector<Value>& values)>;

class PlatformBridge {
 public:
  PlatformBridge() = default;
  PlatformBridge(const PlatformBridge&) = delete;
  PlatformBridge& operator=(const PlatformBridge&) = delete;
  virtual ~PlatformBridge() = default;

  BridgeAnswer callToPlatform(std::string_view method, const Value& args = Value::record());
  // A call whose handler the native side keeps and calls once, later.
  BridgeAnswer callToPlatform(std::string_view method, const Value& args, const Lifetime& owner,
                              BridgeHandler handler);
  // Registers the handler of a native event. A later registration for the same event replaces
  // the earlier one, so a restarted application is the only one that hears it.
  void registerEventByScriptFunction(std::string_view event, const Lifetime& owner,
                                     BridgeHandler handler);

  bool hasPendingHandler(std::string_view method) const;

 protected:
  // The platform's answer to one call. `withHandler` tells whether a handler came along.
  virtual BridgeAnswer answer(std::string_view method, const Value& args, bool withHandler) = 0;

  // The native side raises an event: the registered handler's text, or nothing when no live
  // handler is registered.
  std::optional<std::string> raiseEvent(std::string_view event,
                                        const std::vector<Value>& values = {});
  // The native side finishes a call made with a handler: calls that handler once and forgets
  // it. False when no live handler waits for that method.
  bool finishCall(std::string_view method, const std::vector<Value>& values = {});

 private:
  struct Bound {
    LifetimeWatch owner;
    BridgeHandler fn;
  };
  std::unordered_map<std::string, Bound> events_;
  std::unordered_map<std::string, Bound> pending_;
};

}  // namespace hm
