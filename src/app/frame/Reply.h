#pragma once
// A decoded server reply and the failure record a refused or lost call hands to its caller.
//
// Every reply carries `message` with `error` {code, msg} and `retval` (the command's result,
// with `errorno` and `msg` on failure). A call succeeds when `error` is absent or has code 0
// and `retval` is absent or has no `errorno` other than 0. The configuration reply carries
// its data in `message` itself.
#include <cstdint>
#include <functional>
#include <string>

#include "base/Value.h"

namespace hm {

class Reply {
 public:
  explicit Reply(Value whole) : whole_(std::move(whole)) {}
  const Value& whole() const { return whole_; }
  const Value& message() const { return whole_["message"]; }
  const Value& error() const { return message()["error"]; }
  const Value& retval() const { return message()["retval"]; }
  // The result for writing: the player state adds the gains it collected (`item_list`).
  Value& mutableRetval() { return whole_.at("message").at("retval"); }

 private:
  Value whole_;
};

enum class FailureKind {
  Transport,    // no answer, or an HTTP status other than 200
  Undecodable,  // an answer that is not a reply
  Server,       // `error` with a code other than 0
  Command,      // `retval` with an `errorno` other than 0
};

struct CallFailure {
  FailureKind kind = FailureKind::Transport;
  // The reply's `error` record, its `retval` record, or {code, msg} made here.
  Value record;

  // The command's `errorno`, the server's `code`, or the HTTP status.
  int64_t code() const {
    return kind == FailureKind::Command ? record["errorno"].integer() : record["code"].integer();
  }
  std::string msg() const { return record["msg"].text(); }
};

// What the link does after the caller's reply handler: open the level-up popup that a reply
// carried, or leave it to the caller (a battle shows it after the fight).
enum class AfterReply { ShowLevelUp, CallerShowsLevelUp };

using ReplyHandler = std::function<AfterReply(Reply& reply)>;
using FailureHandler = std::function<void(const CallFailure& failure)>;

// Lets reply handlers that return nothing stand for "show the level-up popup".
template <class F>
ReplyHandler toReplyHandler(F&& fn) {
  if constexpr (std::is_void_v<std::invoke_result_t<F&, Reply&>>) {
    return [fn = std::forward<F>(fn)](Reply& reply) mutable {
      fn(reply);
      return AfterReply::ShowLevelUp;
    };
  } else {
    return ReplyHandler(std::forward<F>(fn));
  }
}

}  // namespace hm
