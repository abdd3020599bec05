/*
 * Keeps each call in two places: sent_ as a lasting record, and waiting_ with its handler until
 * the call is delivered or cancelled. respond() stores a result in the waiting entry and queues
 * its id, and poll() works through that queue.
 */
#include "net/ScriptedTransport.h"

#include <algorithm>
#include <utility>

namespace hm {

CallId ScriptedTransport::send(RemoteCall call, const Lifetime& owner, ResultHandler done) {
  const CallId id = nextId_++;
  // The responder must see the call before it is moved into sent_.
  std::optional<CallResult> result = responder_ ? responder_(call) : std::nullopt;
  sent_.push_back({id, std::move(call)});
  waiting_.push_back({id, LifetimeWatch(owner), std::move(done), std::nullopt});
  // respond() searches waiting_, so the entry has to be there first. The handler still waits for
  // poll().
  if (result) respond(id, std::move(*result));
  return id;
}

void ScriptedTransport::cancel(CallId id) {
  std::erase_if(waiting_, [id](const Waiting& w) { return w.id == id; });
  std::erase(answerOrder_, id);
}

std::vector<ScriptedTransport::SentCall> ScriptedTransport::pending() const {
  std::vector<SentCall> out;
  for (const Waiting& w : waiting_) {
    // An answered call stays in waiting_ until poll() delivers it, but no longer counts as
    // pending.
    if (w.result) continue;
    const auto call =
        std::find_if(sent_.begin(), sent_.end(), [&w](const SentCall& s) { return s.id == w.id; });
    if (call != sent_.end()) out.push_back(*call);
  }
  return out;
}

std::optional<ScriptedTransport::SentCall> ScriptedTransport::oldest() const {
  auto calls = pending();
  if (calls.empty()) return std::nullopt;
  return calls.front();
}

bool ScriptedTransport::respond(CallId id, CallResult result) {
  const auto found =
      std::find_if(waiting_.begin(), waiting_.end(), [id](const Waiting& w) { return w.id == id; });
  // The first result stands; a second one for the same call is refused.
  if (found == waiting_.end() || found->result) return false;
  found->result = std::move(result);
  answerOrder_.push_back(id);
  return true;
}

void ScriptedTransport::poll() {
  // Only what was answered before this poll; answers given by handlers wait for the next.
  const std::vector<CallId> order = std::exchange(answerOrder_, {});
  for (CallId id : order) {
    const auto found = std::find_if(waiting_.begin(), waiting_.end(),
                                    [id](const Waiting& w) { return w.id == id; });
    if (found == waiting_.end()) continue;  // cancelled by an earlier handler
    // The entry is taken out before its handler runs, because the handler may call send() or
    // cancel(), which change waiting_ and would invalidate the iterator.
    Waiting call = std::move(*found);
    waiting_.erase(found);
    if (call.owner.alive() && call.done) call.done(*call.result);
  }
}

}  // namespace hm
