#include "app/proxys/social/ChatroomProxy.h"

#include "app/frame/ClassRegistry.h"

namespace hm {

HM_REGISTER_SERVICE(ChatroomProxy);

void ChatroomProxy::read2(const Value& part) {
  const Value& messages = part["retval"];
  if (messages.empty()) return;
  for (const Value& message : messages.items()) {
    lines_[message["channel"].integer()].push(message);
  }
  index_ = part["index"].integer(index_);
  dispatch(ChatroomReadSuccess{messages});
}

const Value& ChatroomProxy::lines(int64_t channel) const {
  static const Value kNone = Value::list();
  auto found = lines_.find(channel);
  return found == lines_.end() ? kNone : found->second;
}

}  // namespace hm
