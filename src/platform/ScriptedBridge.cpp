/*
 * Answers bridge calls from a table of prepared answers and records each call for later
 * inspection.
 */
#include "platform/ScriptedBridge.h"

namespace hm {

void ScriptedBridge::setAnswer(std::string_view method, BridgeAnswer answer) {
  // A fixed answer is wrapped as a function that ignores its arguments, so both overloads share
  // one table and the latest setting for a method wins.
  answers_[std::string(method)] = [answer = std::move(answer)](const Value&) { return answer; };
}

void ScriptedBridge::setAnswer(std::string_view method, Answerer answerer) {
  answers_[std::string(method)] = std::move(answerer);
}

std::vector<BridgeCall> ScriptedBridge::callsTo(std::string_view method) const {
  std::vector<BridgeCall> found;
  for (const auto& call : calls_) {
    if (call.method == method) found.push_back(call);
  }
  return found;
}

BridgeAnswer ScriptedBridge::answer(std::string_view method, const Value& args, bool withHandler) {
  // Recorded before the look-up, so calls that get the default answer are listed too, as are event
  // registrations.
  calls_.push_back({std::string(method), args, withHandler});
  auto it = answers_.find(std::string(method));
  return it == answers_.end() ? default_ : it->second(args);
}

}  // namespace hm
