#include "net/AmfPacket.h"

#include <algorithm>
#include <utility>

#include "base/Log.h"
#include "net/Amf0Reader.h"
#include "net/Amf3Writer.h"
#include "net/ByteCursor.h"
#include "net/ByteWriter.h"

namespace hm {

namespace {

constexpr uint8_t kAmf0StrictArray = 0x0A;
constexpr uint8_t kAmf0SwitchToAmf3 = 0x11;
constexpr uint32_t kUnknownLength = 0xFFFFFFFF;
constexpr size_t kMaxName = 0xFFFF;
constexpr size_t kMaxEntries = 0xFFFF;
// The smallest header or message: two empty names, a length and a one-byte value.
constexpr size_t kSmallestEntry = 2 + 2 + 4 + 1;

Error truncated() {
  return fail("remoting packet ends early");
}

bool readName(ByteCursor& in, std::string& out) {
  uint16_t length;
  std::string_view bytes;
  if (!in.u16(length) || !in.take(length, bytes)) return false;
  out.assign(bytes);
  return true;
}

void writeName(ByteWriter& out, std::string_view name) {
  if (name.size() > kMaxName) {
    logError("AmfPacket", "a name longer than 65535 bytes was cut");
    name = name.substr(0, kMaxName);
  }
  out.u16(static_cast<uint16_t>(name.size()));
  out.bytes(name);
}

// Writes a value behind the switch to AMF3, preceded by the length of what was written.
void writeValue(ByteWriter& out, const Value& value, bool asArgumentList) {
  const size_t lengthAt = out.size();
  out.u32(kUnknownLength);
  const size_t start = out.size();
  if (asArgumentList) {
    out.u8(kAmf0StrictArray);
    out.u32(static_cast<uint32_t>(value.size()));
    // One AMF3 context for the whole list, as readers keep one per top-level value.
    Amf3Writer amf3(out);
    for (const Value& argument : value.items()) {
      out.u8(kAmf0SwitchToAmf3);
      amf3.write(argument);
    }
  } else {
    out.u8(kAmf0SwitchToAmf3);
    Amf3Writer(out).write(value);
  }
  const size_t written = out.size() - start;
  if (written < kUnknownLength) out.patchU32(lengthAt, static_cast<uint32_t>(written));
}

}  // namespace

AmfPacket AmfPacket::request(std::string target, Value argument, std::string responseUri) {
  AmfPacket packet;
  packet.messages.push_back(
      {std::move(target), std::move(responseUri), Value::list({std::move(argument)})});
  return packet;
}

AmfPacket AmfPacket::reply(std::string_view responseUri, Value body, ReplyKind kind) {
  AmfPacket packet;
  const char* suffix = kind == ReplyKind::Status ? "/onStatus" : "/onResult";
  packet.messages.push_back({std::string(responseUri) + suffix, "null", std::move(body)});
  return packet;
}

ReplyKind replyKind(std::string_view target) {
  const auto slash = target.rfind('/');
  const std::string_view last = slash == std::string_view::npos ? target : target.substr(slash);
  if (last == "/onResult") return ReplyKind::Result;
  if (last == "/onStatus") return ReplyKind::Status;
  return ReplyKind::Other;
}

const AmfMessage* findAnswer(const AmfPacket& packet, std::string_view responseUri) {
  for (const AmfMessage& message : packet.messages) {
    const std::string_view target = message.target;
    if (replyKind(target) != ReplyKind::Other &&
        target.substr(0, target.rfind('/')) == responseUri) {
      return &message;
    }
  }
  return nullptr;
}

AmfMessage* findAnswer(AmfPacket& packet, std::string_view responseUri) {
  return const_cast<AmfMessage*>(findAnswer(std::as_const(packet), responseUri));
}

const Value& firstArgument(const AmfMessage& message) {
  return message.body.type() == Value::Type::List ? message.body[0] : message.body;
}

Result<AmfPacket> decodeAmfPacket(std::string_view bytes, const DecodeLimits& limits) {
  if (bytes.size() > limits.maxInputBytes) return fail("remoting packet longer than allowed");
  ByteCursor in(bytes);
  DecodeBudget budget(limits, bytes.size());
  Amf0Reader reader(in, budget);
  AmfPacket packet;
  uint16_t count;
  if (!in.u16(packet.version) || !in.u16(count)) return truncated();
  if (count > in.remaining() / kSmallestEntry) return truncated();
  packet.headers.resize(count);
  for (AmfHeader& header : packet.headers) {
    uint8_t mustUnderstand;
    uint32_t declaredLength;
    if (!readName(in, header.name) || !in.u8(mustUnderstand) || !in.u32(declaredLength)) {
      return truncated();
    }
    header.mustUnderstand = mustUnderstand != 0;
    if (Status s = reader.readTopLevel(header.value); !s) return fail(s.error());
  }
  if (!in.u16(count)) return truncated();
  if (count > in.remaining() / kSmallestEntry) return truncated();
  packet.messages.resize(count);
  for (AmfMessage& message : packet.messages) {
    uint32_t declaredLength;
    if (!readName(in, message.target) || !readName(in, message.response) ||
        !in.u32(declaredLength)) {
      return truncated();
    }
    if (Status s = reader.readTopLevel(message.body); !s) return fail(s.error());
  }
  return packet;
}

std::string encodeAmfPacket(const AmfPacket& packet) {
  ByteWriter out;
  out.u16(packet.version);
  const size_t headers = std::min(packet.headers.size(), kMaxEntries);
  const size_t messages = std::min(packet.messages.size(), kMaxEntries);
  if (headers < packet.headers.size() || messages < packet.messages.size()) {
    logError("AmfPacket", "more than 65535 headers or messages; the rest were left out");
  }
  out.u16(static_cast<uint16_t>(headers));
  for (size_t i = 0; i < headers; ++i) {
    const AmfHeader& header = packet.headers[i];
    writeName(out, header.name);
    out.u8(header.mustUnderstand ? 1 : 0);
    writeValue(out, header.value, false);
  }
  out.u16(static_cast<uint16_t>(messages));
  for (size_t i = 0; i < messages; ++i) {
    const AmfMessage& message = packet.messages[i];
    writeName(out, message.target);
    writeName(out, message.response);
    // A request's body is its argument list, which peers expect as an AMF0 strict array.
    const bool isRequest = replyKind(message.target) == ReplyKind::Other;
    writeValue(out, message.body, isRequest && message.body.type() == Value::Type::List);
  }
  return out.take();
}

}  // namespace hm
