#pragma once
// The remoting envelope: an AMF0 packet of a version, headers and messages. A request is one
// message whose target names the command ("loginService1.account.login"), whose response URI
// ("/1") names the answer, and whose body is the list of its arguments. The answer's target is
// that response URI followed by "/onResult", or "/onStatus" for a fault.
//
// Values are written as AMF3 behind the AMF0 switch marker; any AMF0 value is read. The
// lengths that the packet declares for headers and bodies are not trusted: peers write
// 0xFFFFFFFF or wrong numbers, so every value is read by its own encoding instead.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"
#include "base/Value.h"
#include "net/DecodeLimits.h"

namespace hm {

struct AmfHeader {
  std::string name;
  bool mustUnderstand = false;
  Value value;
};

struct AmfMessage {
  std::string target;
  std::string response;
  Value body;
};

enum class ReplyKind { Result, Status, Other };

struct AmfPacket {
  static constexpr uint16_t kAmf0Version = 0;
  static constexpr uint16_t kAmf3Version = 3;

  uint16_t version = kAmf3Version;
  std::vector<AmfHeader> headers;
  std::vector<AmfMessage> messages;

  // A call of `target` with one argument, to be answered at `responseUri`.
  static AmfPacket request(std::string target, Value argument, std::string responseUri = "/1");
  // The answer to a message whose response URI was `responseUri`.
  static AmfPacket reply(std::string_view responseUri, Value body, ReplyKind kind);
};

// How a message answers a request: by the last part of its target.
ReplyKind replyKind(std::string_view target);
// The message answering the request sent with `responseUri`, or nullptr.
const AmfMessage* findAnswer(const AmfPacket& packet, std::string_view responseUri);
AmfMessage* findAnswer(AmfPacket& packet, std::string_view responseUri);
// The first argument of a request message. A body that is not a list is the argument itself.
const Value& firstArgument(const AmfMessage& message);

Result<AmfPacket> decodeAmfPacket(std::string_view bytes, const DecodeLimits& limits = {});
std::string encodeAmfPacket(const AmfPacket& packet);

}  // namespace hm
