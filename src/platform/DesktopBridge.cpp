#include "platform/DesktopBridge.h"

#include "base/Log.h"

namespace hm {

BridgeAnswer DesktopBridge::answer(std::string_view method, const Value&, bool) {
  // Only the method is logged: the arguments carry account and order records.
  logDebug("DesktopBridge", std::string(method));
  if (method == "getAppConfig" && !appConfig_.empty()) return {true, appConfig_};
  return {true, kDesktopBridgeAnswer};
}

}  // namespace hm
