/*
 * Keeps posted requests in order until `poll` hands each one the reply scripted for its command. A
 * request with no script fails the test and still gets a 404, so its caller is not left waiting.
 * While held, requests are recorded and queued but none is answered.
 */
#include "support/ScriptedTransport.h"

#include <gtest/gtest.h>

namespace hm::test {

Value goodReply(Value retval) {
  return {{"message", Value{{"error", Value{{"code", 0}}}, {"retval", std::move(retval)}}}};
}

Value refusal(int errorno, std::string msg) {
  Value retval{{"errorno", errorno}};
  if (!msg.empty()) retval.set("msg", std::move(msg));
  return goodReply(std::move(retval));
}

// No body comes with the status, unlike a scripted `answer`, which pairs 200 with a whole good
// reply.
RemoteResponse httpStatus(int status) {
  return {status, std::nullopt};
}

void ScriptedTransport::answer(const std::string& command, Value retval) {
  answers_[command] = [retval](const RemoteRequest&) {
    return RemoteResponse{200, goodReply(retval)};
  };
}

void ScriptedTransport::answerWith(const std::string& command, Answerer answerer) {
  answers_[command] = std::move(answerer);
}

std::string ScriptedTransport::commandOf(const RemoteRequest& request) {
  const size_t dot = request.target.find('.');
  return dot == std::string::npos ? request.target : request.target.substr(dot + 1);
}

void ScriptedTransport::post(RemoteRequest request, const Lifetime& owner, Done done) {
  // Copied into the record first, since the next line moves the request away.
  requests_.push_back(request);
  pending_.push_back({std::move(request), LifetimeWatch(owner), std::move(done)});
}

void ScriptedTransport::poll() {
  // Both conditions are read again after every answer: a handler that posts extends this run, and
  // one that calls `hold` ends it with the rest still queued.
  while (!holding_ && !pending_.empty()) {
    Pending call = std::move(pending_.front());
    pending_.pop_front();
    // A request whose owner has gone is dropped without looking for a script, so it cannot fail
    // the test.
    if (!call.owner.alive()) continue;
    const std::string command = commandOf(call.request);
    auto found = answers_.find(command);
    if (found == answers_.end()) {
      ADD_FAILURE() << "no scripted answer for " << command;
      call.done(httpStatus(404));
      continue;
    }
    call.done(found->second(call.request));
  }
}

std::vector<RemoteRequest> ScriptedTransport::requestsFor(const std::string& command) const {
  std::vector<RemoteRequest> out;
  for (const auto& request : requests_) {
    if (commandOf(request) == command) out.push_back(request);
  }
  return out;
}

}  // namespace hm::test
