// The remoting side of the realm: a packet of calls in, a packet of replies out. Each message
// of the request is one call whose single argument is the request record.
#include "net/AmfPacket.h"
#include "realm/Realm.h"

namespace hm::realm {

namespace {

// A request is a few small records: what it decodes into may cost no more than a small
// multiple of its own bytes, however often it refers back to one long text.
constexpr DecodeLimits kRequestLimits{.maxOutputPerInputByte = 8};

}  // namespace

std::string Realm::handle(std::string_view bytes, Caller& caller) {
  auto packet = decodeAmfPacket(bytes, kRequestLimits);
  // A packet of many calls is refused whole: one packet of guesses would otherwise run them
  // all before anybody else's turn.
  if (!packet || packet->messages.empty() || packet->messages.size() > kMaxCallsPerPacket) {
    // Without a decodable message there is no response address to answer; the first one is
    // what every client uses.
    const Value fault = faultReply(CallFault::MalformedRequest, std::string(kDefaultLocale));
    return encodeAmfPacket(AmfPacket::reply("/1", fault, ReplyKind::Status));
  }
  AmfPacket replies;
  // The answer is AMF3 whatever the request declared: that is how its values are written.
  replies.version = AmfPacket::kAmf3Version;
  for (const AmfMessage& message : packet->messages) {
    AmfPacket reply = AmfPacket::reply(
        message.response, call(message.target, firstArgument(message), caller), ReplyKind::Result);
    for (AmfMessage& part : reply.messages) replies.messages.push_back(std::move(part));
  }
  return encodeAmfPacket(replies);
}

}  // namespace hm::realm
