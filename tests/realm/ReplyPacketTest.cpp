// The envelope of the realm's answers: whatever the request's packet declared, the answer is
// written as what it is, an AMF3 packet, so that any remoting reader takes it.
#include "net/AmfPacket.h"
#include "realm/RealmFixture.h"

namespace hm::realm::test {

namespace {

class ReplyPacketTest : public RealmTest {};

TEST_F(ReplyPacketTest, TheAnswerIsAnAmf3PacketWhateverTheRequestDeclared) {
  for (const uint16_t declared : {uint16_t{0}, uint16_t{3}, uint16_t{9}}) {
    SCOPED_TRACE(declared);
    AmfPacket request = AmfPacket::request("loginService1.account.register",
                                           Value{{"username", "amy" + std::to_string(declared)},
                                                 {"password", "secret"},
                                                 {"locale", "zh_CN"},
                                                 {"platform", "local"}});
    request.version = declared;
    Caller caller;
    auto reply = decodeAmfPacket(realm().handle(encodeAmfPacket(request), caller));
    ASSERT_TRUE(reply) << reply.error();
    EXPECT_EQ(reply->version, AmfPacket::kAmf3Version);
    ASSERT_EQ(reply->messages.size(), 1u);
    EXPECT_TRUE(succeeded(reply->messages[0].body)) << describe(reply->messages[0].body);
  }
  Caller stranger;
  auto fault = decodeAmfPacket(realm().handle(std::string("\x00\x09 not a packet", 15), stranger));
  ASSERT_TRUE(fault);
  EXPECT_EQ(fault->version, AmfPacket::kAmf3Version);
}

}  // namespace

}  // namespace hm::realm::test
