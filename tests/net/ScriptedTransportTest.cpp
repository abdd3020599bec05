/*
 * Tests a transport whose answers come from the test itself, either call by call through the id
 * that send returns or from a responder function. Handlers of answered calls run in poll(), so a
 * test decides when they happen. A call whose owner has gone, or that was cancelled, must drop out
 * without its handler running.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "net/ScriptedTransport.h"
#include "net/support/NetTestSupport.h"

namespace hm {
namespace {

TEST(ScriptedTransport, AnswersWhenTheTestSaysAtTheNextPoll) {
  ScriptedTransport transport;
  Lifetime owner;
  std::vector<std::string> order;
  const CallId first = transport.send(
      {"http://x/gw", "a.first", Value{{"n", 1}}}, owner,
      [&order](const CallResult& r) { order.push_back("first:" + r.reply["ok"].text()); });
  const CallId second =
      transport.send({"http://x/gw", "a.second", Value()}, owner, [&order](const CallResult& r) {
        EXPECT_EQ(r.outcome, CallOutcome::TimedOut);
        order.push_back("second");
      });
  ASSERT_EQ(transport.pending().size(), 2u);
  EXPECT_EQ(transport.oldest()->call.target, "a.first");
  EXPECT_EQ(transport.sent()[0].call.body, (Value{{"n", 1}}));

  // The second call is answered first. The handlers then run in the order of the answers, not of
  // the sending, which gives "second" before "first:yes".
  EXPECT_TRUE(transport.respond(second, {CallOutcome::TimedOut, 0, Value(), ""}));
  EXPECT_TRUE(transport.answer(first, Value{{"ok", "yes"}}));
  EXPECT_FALSE(transport.answer(first, Value()));  // one answer per call
  EXPECT_TRUE(order.empty());                      // nothing runs before the poll
  transport.poll();
  EXPECT_EQ(order, (std::vector<std::string>{"second", "first:yes"}));
  EXPECT_TRUE(transport.pending().empty());
  // pending() empties as calls are delivered, while sent() keeps the whole record.
  EXPECT_EQ(transport.sent().size(), 2u);
}

TEST(ScriptedTransport, RespondersOwnersAndCancelling) {
  ScriptedTransport transport;
  // Returning nullopt leaves the call unanswered and pending; any other target gets its own name
  // echoed back.
  transport.setResponder([](const RemoteCall& call) -> std::optional<CallResult> {
    if (call.target == "a.later") return std::nullopt;
    return CallResult::answer(Value{{"echo", call.target}});
  });
  int delivered = 0;
  // Held in an optional so that the owner can end in the middle of the test while the handler's
  // captures live on.
  std::optional<Lifetime> gone(std::in_place);
  Lifetime owner;
  transport.send({"", "a.gone", Value()}, *gone, [&delivered](const CallResult&) { ++delivered; });
  const CallId cancelled = transport.send({"", "a.cancelled", Value()}, owner,
                                          [&delivered](const CallResult&) { ++delivered; });
  std::string echoed;
  transport.send({"", "a.echo", Value()}, owner,
                 [&echoed](const CallResult& r) { echoed = r.reply["echo"].text(); });
  transport.send({"", "a.later", Value()}, owner, [&delivered](const CallResult&) { ++delivered; });
  // Both happen after sending and before the poll, so neither handler may run although the
  // responder has an answer for both targets.
  gone.reset();
  transport.cancel(cancelled);
  transport.poll();
  EXPECT_EQ(echoed, "a.echo");
  EXPECT_EQ(delivered, 0);
  ASSERT_EQ(transport.pending().size(), 1u);
  EXPECT_EQ(transport.pending()[0].call.target, "a.later");
}

}  // namespace
}  // namespace hm
