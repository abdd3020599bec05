#pragma once
// The chat service, one shared instance: sends what the player writes, reads the lines that
// follow its own writes, takes the new lines every heartbeat brings, and keeps every line
// received by channel (1 the world, 2 the guild) with the index of the next line to ask for.
#include <cstdint>
#include <map>
#include <string>

#include "app/frame/ProxyBase.h"

namespace hm {

class Node;

enum class ChatChannel : int64_t { World = 1, Guild = 2 };

// New lines, of any channel, in arrival order.
struct ChatroomReadSuccess {
  static constexpr const char* kName = "CHATROOM_READ_SUCCESS";
  Value retval;
  Value payload() const { return {{"retval", retval}}; }
};
struct ChatroomSaySuccess {
  static constexpr const char* kName = "CHATROOM_SAY_SUCCESS";
};

class ChatroomProxy : public ProxyBase {
 public:
  static constexpr const char* kClass = "ChatroomProxy";

  // Writes a line in the player's own name, then reads what followed it.
  void say(Node* sender, const std::string& content, int64_t channel);
  void read();
  // A read result {retval: the new lines, index: the next index}; nothing without lines.
  void read2(const Value& part);

  int64_t getIndex() const { return index_; }
  int64_t getChannel() const { return channel_; }
  // The stored lines of a channel, oldest first; an empty list when none came.
  const Value& getList(int64_t channel) const;
  const Value& lines(int64_t channel) const { return getList(channel); }

 private:
  int64_t index_ = 1;
  int64_t channel_ = static_cast<int64_t>(ChatChannel::World);
  std::map<int64_t, Value> lines_;
};

}  // namespace hm
