#pragma once
// A bridge that tests program: answers per method, a record of every call, and the native
// side's part (raising "switchAccount" or "exit", finishing a login or a payment). Methods
// with no programmed answer get the desktop answer, so a test only states what differs.
//
//   ScriptedBridge bridge;
//   bridge.setAnswer("checkSdkInited", {true, "{\"inited\": false}"});
//   bridge.finishCall("invokePlatformPayMethod", {"{\"errono\": 0, \"orderId\": \"7\"}"});
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/PlatformBridge.h"

namespace hm {

struct BridgeCall {
  std::string method;
  Value args;
  bool withHandler = false;
};

class ScriptedBridge final : public PlatformBridge {
 public:
  using Answerer = std::function<BridgeAnswer(const Value& args)>;

  void setAnswer(std::string_view method, BridgeAnswer answer);
  void setAnswer(std::string_view method, Answerer answerer);
  void setDefaultAnswer(BridgeAnswer answer) { default_ = std::move(answer); }

  const std::vector<BridgeCall>& calls() const { return calls_; }
  std::vector<BridgeCall> callsTo(std::string_view method) const;
  void clearCalls() { calls_.clear(); }

  using PlatformBridge::finishCall;
  using PlatformBridge::raiseEvent;

 protected:
  BridgeAnswer answer(std::string_view method, const Value& args, bool withHandler) override;

 private:
  std::unordered_map<std::string, Answerer> answers_;
  BridgeAnswer default_{true, "{'code': 'FAILURE'}"};
  std::vector<BridgeCall> calls_;
};

}  // namespace hm
