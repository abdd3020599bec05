/*
 * Sends chat lines and collects received ones per channel. A successful say triggers read, which
 * asks from index_ on; read2 files the lines and moves index_ forward, so the next read continues
 * there.
 */
#include "app/proxys/social/ChatroomProxy.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/models/Role.h"

namespace hm {

HM_REGISTER_SERVICE(ChatroomProxy);

// The writer's name, guild and portrait go along as the protocol has them; the realm takes
// its own records instead.
void ChatroomProxy::say(Node* sender, const std::string& content, int64_t channel) {
  const Value& record = role().record();
  call("chatroom.write",
       {{"content", content},
        {"name", role().getCharName()},
        {"guild", role().getGuild()},
        {"channel", channel},
        {"head", record["head"]},
        {"frame", record["frame"]},
        {"level", role().getLevel()}},
       [this](const Reply&) {
         dispatch(ChatroomSaySuccess{});
         read();
       },
       {.sender = sender});
}

// A lost read shows nothing: the next heartbeat brings the same lines.
void ChatroomProxy::read() {
  call(
      "chatroom.read", {{"index", index_}, {"channel", channel_}, {"guild", role().getGuild()}},
      [this](const Reply& reply) {
        // A reply with a nonzero `errorno` is dropped, leaving lines and index as they were.
        if (reply.retval()["errorno"].integer() == 0) read2(reply.retval());
      },
      [this](const CallFailure& failure) {
        // The call is silent, so refusals by the server or command are shown here and other
        // failures pass unseen.
        if (failure.kind == FailureKind::Server || failure.kind == FailureKind::Command) {
          app().showTips(failure.msg());
        }
      },
      {.silent = true});
}

void ChatroomProxy::read2(const Value& part) {
  const Value& messages = part["retval"];
  if (messages.empty()) return;
  for (const Value& message : messages.items()) {
    Value& list = lines_[message["channel"].integer()];
    // The first line of a channel finds a fresh empty entry, which must become a list before the
    // push.
    if (!list.present()) list = Value::list();
    list.push(message);
  }
  // Without an index in the part, the current one stays.
  index_ = part["index"].integer(index_);
  dispatch(ChatroomReadSuccess{messages});
}

const Value& ChatroomProxy::getList(int64_t channel) const {
  // Static, since a reference to it is returned.
  static const Value kNone = Value::list();
  auto found = lines_.find(channel);
  return found == lines_.end() ? kNone : found->second;
}

}  // namespace hm
