#pragma once
// The chat service: keeps the chat lines by channel and the index of the next line the
// heartbeat asks for.
#include <cstdint>
#include <map>

#include "app/frame/ProxyBase.h"

namespace hm {

struct ChatroomReadSuccess {
  static constexpr const char* kName = "CHATROOM_READ_SUCCESS";
  Value retval;
  Value payload() const { return {{"retval", retval}}; }
};

class ChatroomProxy : public ProxyBase {
 public:
  static constexpr const char* kClass = "ChatroomProxy";

  int64_t getIndex() const { return index_; }
  int64_t getChannel() const { return channel_; }
  // The heartbeat's chat part {retval: the new lines, index: the next index}.
  void read2(const Value& part);
  const Value& lines(int64_t channel) const;

 private:
  int64_t index_ = 1;
  int64_t channel_ = 1;
  std::map<int64_t, Value> lines_;
};

}  // namespace hm
