#pragma once
// The bridge of desktop builds. There is no native platform behind it: every call answers
// success with the fixed text "{'code': 'FAILURE'}", which callers read as "no platform
// service" (no SDK wait, no platform login, no market). The one exception is the app
// configuration, which the desktop settings file may carry; while it is empty the fixed text
// is answered for that call too.
#include <string>

#include "platform/PlatformBridge.h"

namespace hm {

inline constexpr const char* kDesktopBridgeAnswer = "{'code': 'FAILURE'}";

class DesktopBridge final : public PlatformBridge {
 public:
  explicit DesktopBridge(std::string appConfig = {}) : appConfig_(std::move(appConfig)) {}

 protected:
  BridgeAnswer answer(std::string_view method, const Value& args, bool withHandler) override;

 private:
  std::string appConfig_;
};

}  // namespace hm
