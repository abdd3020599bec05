/*
 * Tests the remoting packet codec from both sides: what encodeAmfPacket() writes is compared byte
 * for byte with a hand-written packet and read back, and packets put together by hand go to
 * decodeAmfPacket(). The hand-made ones come from a small chained builder that writes whatever
 * counts and lengths it is given, so wrong ones can be declared on purpose. One two-message AMF0
 * reply is the good sample: it is read with several false lengths, then cut short or held against
 * limits that must refuse it.
 */
#include <gtest/gtest.h>

#include "net/AmfPacket.h"
#include "net/ByteWriter.h"
#include "net/support/NetTestSupport.h"

namespace hm {
namespace {

using test::bytes;

// Builds packets by hand, as another server's encoder would write them.
class PacketBuilder {
 public:
  // The version comes first on the wire, so the constructor writes it. The caller then has to
  // follow wire order: header count, headers, message count, messages.
  explicit PacketBuilder(uint16_t version) { out_.u16(version); }
  PacketBuilder& count(uint16_t n) {
    out_.u16(n);
    return *this;
  }
  // Writes a 16-bit length and the text, with no type marker. That form serves targets, response
  // URIs and property names; an AMF0 string value needs its 0x02 marker written first.
  PacketBuilder& name(std::string_view text) {
    out_.u16(static_cast<uint16_t>(text.size()));
    out_.bytes(text);
    return *this;
  }
  PacketBuilder& u8(uint8_t v) {
    out_.u8(v);
    return *this;
  }
  // Writes a 32-bit length or element count without comparing it with what follows.
  PacketBuilder& length(uint32_t v) {
    out_.u32(v);
    return *this;
  }
  PacketBuilder& raw(std::string_view data) {
    out_.bytes(data);
    return *this;
  }
  PacketBuilder& number(double v) {
    out_.u8(0x00);
    out_.f64(v);
    return *this;
  }
  std::string take() { return out_.take(); }

 private:
  ByteWriter out_;
};

Value decodedBody(const std::string& packet, size_t message = 0) {
  Result<AmfPacket> decoded = decodeAmfPacket(packet);
  EXPECT_TRUE(decoded.ok()) << decoded.error();
  // Returns before indexing when decoding failed or the packet has too few messages, so the
  // caller's own checks run on a default Value.
  if (!decoded.ok() || decoded->messages.size() <= message) return Value();
  return decoded->messages[message].body;
}

TEST(AmfPacket, WritesARequestAsPeersExpectIt) {
  const std::string packet =
      encodeAmfPacket(AmfPacket::request("loginService1.a.b", Value{{"x", 1}}));
  // 0x11 is the 17 bytes of the target. The body length 0x0E is 14: five bytes for the strict
  // array marker and its count, then nine from the 0x11 marker, which switches to AMF3, to the end
  // of the object.
  const std::string expected =
      bytes({0x00, 0x03, 0x00, 0x00, 0x00, 0x01, 0x00, 0x11}) + "loginService1.a.b" +
      bytes({0x00, 0x02, '/',  '1',  0x00, 0x00, 0x00, 0x0E,  // response URI, body length
             0x0A, 0x00, 0x00, 0x00, 0x01,                    // strict array of one argument
             0x11, 0x0A, 0x0B, 0x01, 0x03, 'x',  0x04, 0x01, 0x01});  // AMF3 {x: 1}
  EXPECT_EQ(packet, expected);
}

TEST(AmfPacket, RoundTripsRequestsAndRepliesWithHeaders) {
  AmfPacket request =
      AmfPacket::request("project7.hero.up_star", Value{{"guid", 42}, {"locale", "zh_CN"}}, "/3");
  // The two headers carry opposite mustUnderstand flags, so a flag that was lost or stuck at one
  // value fails one of the checks below.
  request.headers.push_back({"Credentials", true, Value{{"userid", "a"}, {"password", "b"}}});
  request.headers.push_back({"trace", false, Value::list({1, "two"})});
  Result<AmfPacket> back = decodeAmfPacket(encodeAmfPacket(request));
  ASSERT_TRUE(back.ok()) << back.error();
  EXPECT_EQ(back->version, AmfPacket::kAmf3Version);
  ASSERT_EQ(back->headers.size(), 2u);
  EXPECT_EQ(back->headers[0].name, "Credentials");
  EXPECT_TRUE(back->headers[0].mustUnderstand);
  EXPECT_EQ(back->headers[0].value, request.headers[0].value);
  EXPECT_FALSE(back->headers[1].mustUnderstand);
  EXPECT_EQ(back->headers[1].value, request.headers[1].value);
  ASSERT_EQ(back->messages.size(), 1u);
  EXPECT_EQ(back->messages[0].target, "project7.hero.up_star");
  EXPECT_EQ(back->messages[0].response, "/3");
  // A request's body is a list of arguments, so the value is unwrapped first. The reply's body
  // further down is compared directly, as it has no such wrapper.
  EXPECT_EQ(firstArgument(back->messages[0]), (Value{{"guid", 42}, {"locale", "zh_CN"}}));

  const Value answer{{"message", Value{{"error", Value{{"code", 0}}},
                                       {"retval", Value::list({Value{{"id", 1}}})}}}};
  Result<AmfPacket> reply =
      decodeAmfPacket(encodeAmfPacket(AmfPacket::reply("/3", answer, ReplyKind::Result)));
  ASSERT_TRUE(reply.ok()) << reply.error();
  // An answer is found by its response URI: "/3" matches the target "/3/onResult", while "/1"
  // finds nothing in the same packet.
  const AmfMessage* found = findAnswer(*reply, "/3");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->target, "/3/onResult");
  EXPECT_EQ(replyKind(found->target), ReplyKind::Result);
  EXPECT_EQ(found->body, answer);
  EXPECT_EQ(findAnswer(*reply, "/1"), nullptr);

  Result<AmfPacket> fault = decodeAmfPacket(
      encodeAmfPacket(AmfPacket::reply("/1", Value{{"code", "X"}}, ReplyKind::Status)));
  ASSERT_TRUE(fault.ok());
  ASSERT_NE(findAnswer(*fault, "/1"), nullptr);
  EXPECT_EQ(replyKind(findAnswer(*fault, "/1")->target), ReplyKind::Status);
}

// A reply as an AMF0 server writes it, declaring its body lengths in several wrong ways.
std::string amf0Reply(uint32_t headerLength, uint32_t bodyLength) {
  // The two parameters fill only the declared length fields. The content after them stays the
  // same, so packets from different calls must decode alike.
  PacketBuilder packet(AmfPacket::kAmf0Version);
  packet.count(1).name("AppendToGatewayUrl").u8(0).length(headerLength);
  packet.u8(0x02).name("?session=1");  // AMF0 string
  packet.count(2);
  packet.name("/1/onResult").name("null").length(bodyLength);
  // {message: {retval: [obj, obj as a reference, date], typed: Point{x: 2}}, ecma: {a: true}}
  packet.u8(0x03).name("message").u8(0x03).name("retval");
  // References number complex values in the order they begin: the root object is 0, "message" 1,
  // this array 2 and its first element 3. The 0x0003 below therefore names that element; an object
  // added ahead of it would shift the number.
  packet.u8(0x0A).length(3);
  packet.u8(0x03).name("n").number(1.5).name("s").u8(0x0C).length(2).raw("hi").name("").u8(0x09);
  packet.u8(0x07).raw(bytes({0x00, 0x03}));  // the inner object, by reference
  // After the marker, a date is an eight-byte double of milliseconds and a two-byte time zone,
  // here zero.
  packet.u8(0x0B).raw(bytes({0x42, 0x7A, 0x30, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}));
  packet.name("typed").u8(0x10).name("Point").name("x").number(2).name("").u8(0x09);
  packet.name("").u8(0x09);
  packet.name("ecma").u8(0x08).length(1).name("a").u8(0x01).u8(0x01).name("").u8(0x09);
  // 0x11 hands over to AMF3 for a single value. AMF0 must resume on the very next byte, the end of
  // the root object.
  packet.name("amf3").u8(0x11).raw(bytes({0x09, 0x03, 0x01, 0x06, 0x03, 'z'}));
  packet.name("").u8(0x09);
  // A second message of plain AMF0 values.
  packet.name("/2/onStatus").name("null").length(bodyLength).u8(0x05);
  return packet.take();
}

TEST(AmfPacket, ReadsAmf0BodiesWhateverLengthsTheyDeclare) {
  const std::string reference = amf0Reply(0xFFFFFFFF, 0xFFFFFFFF);
  const Value body = decodedBody(reference);
  const Value& retval = body["message"]["retval"];
  ASSERT_EQ(retval.size(), 3u);
  EXPECT_EQ(retval[0], (Value{{"n", 1.5}, {"s", "hi"}}));
  EXPECT_EQ(retval[1], retval[0]);
  EXPECT_TRUE(retval[2].isDate());
  EXPECT_EQ(body["message"]["typed"].className(), "Point");
  EXPECT_EQ(body["message"]["typed"]["x"].toInt(), 2);
  EXPECT_EQ(body["ecma"], (Value{{"a", true}}));
  EXPECT_EQ(body["amf3"], Value::list({"z"}));
  EXPECT_TRUE(decodedBody(reference, 1).isNull());

  // 0, 1 and 7 fall short of the real content and 100000 runs past the packet. A decoder that went
  // by them would cut the body off or miss the second message.
  for (uint32_t wrong : {0u, 1u, 7u, 100000u}) {
    const std::string packet = amf0Reply(wrong, wrong);
    EXPECT_EQ(decodedBody(packet), body) << "declared length " << wrong;
    EXPECT_TRUE(decodedBody(packet, 1).isNull());
  }
}

TEST(AmfPacket, RefusesBrokenPackets) {
  const std::string whole = amf0Reply(0xFFFFFFFF, 0xFFFFFFFF);
  // The final byte is the second message's entire body, so even the longest prefix lacks a
  // promised value.
  for (size_t n = 0; n < whole.size(); ++n) {
    EXPECT_FALSE(decodeAmfPacket(whole.substr(0, n)).ok()) << "prefix of " << n << " bytes";
  }
  struct Case {
    const char* what;
    std::string packet;
  };
  // A packet of one message whose body is the given AMF0 bytes.
  const auto body = [](const std::string& amf0) {
    // The declared length of 0 is no ground for refusal, as the test above shows, so an error here
    // has to come from the AMF0 bytes. take() returns the string by value before the temporary
    // builder ends.
    return PacketBuilder(0).count(0).count(1).name("/1").name("").length(0).raw(amf0).take();
  };
  std::string deep;
  // Each round opens one more strict array of one element; the null after the loop completes the
  // innermost, so depth is the only thing wrong.
  for (int i = 0; i < 100; ++i) deep += bytes({0x0A, 0x00, 0x00, 0x00, 0x01});
  deep += bytes({0x05});
  const std::vector<Case> cases = {
      {"more messages than bytes", PacketBuilder(0).count(0).count(60000).take()},
      {"object holding itself", body(bytes({0x03, 0, 1, 'a', 0x07, 0, 0, 0, 0, 0x09}))},
      {"reference not yet read", body(bytes({0x07, 0, 5}))},
      {"object without its end marker", body(bytes({0x03, 0, 0, 0x05}))},
      {"movie clip", body(bytes({0x04}))},
      {"nesting too deep", body(deep)},
  };
  for (const Case& c : cases) EXPECT_FALSE(decodeAmfPacket(c.packet).ok()) << c.what;
  // One byte under the packet's size is the largest input limit that still has to refuse it.
  EXPECT_FALSE(decodeAmfPacket(whole, {.maxInputBytes = whole.size() - 1}).ok());
  EXPECT_FALSE(decodeAmfPacket(whole, {.maxOutputBytes = 200}).ok());
}

}  // namespace
}  // namespace hm
