/*
 * Queues each call in `send` and answers it in `poll`, which looks up the script by command only
 * then, so an answer set after the call was sent still counts. Scripting a command again replaces
 * its earlier answer. The record of requests is separate from the queue and keeps cancelled and
 * ownerless calls too.
 */
#include "support/ScriptedServer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace hm::test {

Value goodReply(Value retval) {
  return {{"message", Value{{"error", Value{{"code", 0}}}, {"retval", std::move(retval)}}}};
}

// The error code stays 0, as the refusal travels inside the retval: `refusal(5)` gives a retval of
// just `errorno` 5, with no `msg` key.
Value refusal(int errorno, std::string msg) {
  Value retval{{"errorno", errorno}};
  if (!msg.empty()) retval.set("msg", std::move(msg));
  return goodReply(std::move(retval));
}

CallResult httpStatus(int status) {
  return {status == 0 ? CallOutcome::Unreachable : CallOutcome::HttpStatus, status, {}, ""};
}

CallResult answered(Value whole) {
  return CallResult::answer(std::move(whole));
}

void ScriptedServer::answer(const std::string& command, const Value& retval) {
  answers_[command] = [retval](const RemoteCall&) { return answered(goodReply(retval)); };
}

void ScriptedServer::answerWith(const std::string& command, Answerer answerer) {
  answers_[command] = std::move(answerer);
}

// Cuts at the first dot only: "a.notice.get" gives "notice.get", and a target without a dot is its
// own command.
std::string ScriptedServer::commandOf(const RemoteCall& call) {
  const size_t dot = call.target.find('.');
  return dot == std::string::npos ? call.target : call.target.substr(dot + 1);
}

CallId ScriptedServer::send(RemoteCall call, const Lifetime& owner, ResultHandler done) {
  requests_.push_back(call);
  const CallId id = nextId_++;
  pending_.push_back({id, std::move(call), LifetimeWatch(owner), std::move(done)});
  return id;
}

void ScriptedServer::cancel(CallId id) {
  std::erase_if(pending_, [id](const Pending& p) { return p.id == id; });
}

void ScriptedServer::poll() {
  while (!holding_ && !pending_.empty()) {
    // Taken off the queue before its handler runs, so the handler may send or cancel calls; what
    // it sends is answered in this same poll unless it calls `hold`.
    Pending pending = std::move(pending_.front());
    pending_.pop_front();
    if (!pending.owner.alive()) continue;
    const std::string command = commandOf(pending.call);
    auto found = answers_.find(command);
    if (found == answers_.end()) {
      ADD_FAILURE() << "no scripted answer for " << command;
      pending.done(httpStatus(404));
      continue;
    }
    pending.done(found->second(pending.call));
  }
}

std::vector<RemoteCall> ScriptedServer::requestsFor(const std::string& command) const {
  std::vector<RemoteCall> out;
  for (const auto& call : requests_) {
    if (commandOf(call) == command) out.push_back(call);
  }
  return out;
}

}  // namespace hm::test
