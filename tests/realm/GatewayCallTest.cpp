// Remoting packets through the real gateway on loopback, as the client sends them.
#include <httplib.h>

#include <chrono>
#include <optional>
#include <thread>

#include "net/AmfHttpTransport.h"
#include "net/AmfPacket.h"
#include "net/HttpClient.h"
#include "realm/Gateway.h"
#include "realm/RealmFixture.h"

namespace hm::realm::test {

namespace {

// Runs a real Gateway and an HTTP client in one process. Packets pass from the client through the
// gateway's handler to realm().handle, and the helpers keep the session cookie between calls as a
// client would. The realm belongs to the base class, so it exists before the gateway is built and
// outlives it.
class GatewayCallTest : public RealmTest {
 protected:
  GatewayCallTest()
      : gateway_([this](std::string_view packet,
                        Caller& caller) { return realm().handle(packet, caller); },
                 realm().patches()) {
    // Port 0 lets the system choose a free port. The number is known only once bound, so the
    // public host is set after this, and the realm list can then name the real address.
    EXPECT_TRUE(gateway_.bind(0));
    realm().setPublicHost(std::string(kLoopbackHost) + ":" + std::to_string(gateway_.port()));
    gateway_.start();
    client_ = std::make_unique<httplib::Client>(kLoopbackHost, gateway_.port());
    // A reply that does not come fails the test after three seconds instead of hanging it.
    client_->set_read_timeout(3);
  }
  // The gateway stops before any member is destroyed and before the base class takes down the
  // realm its handler calls.
  ~GatewayCallTest() override { gateway_.stop(); }

  // Posts raw bytes with the session cookie of the last sign-in; the decoded reply packet.
  AmfPacket post(const std::string& bytes) {
    httplib::Headers headers;
    // Before the first sign-in there is no cookie, and the header is left out altogether.
    if (!cookie_.empty()) headers.emplace("Cookie", cookie_);
    auto response = client_->Post(kGatewayPath, headers, bytes, "text/xml; charset=utf-8");
    EXPECT_TRUE(response);
    // The response is dereferenced below, and a failed expectation alone would not stop that.
    if (!response) return {};
    EXPECT_EQ(response->status, 200);
    if (const std::string set = response->get_header_value("Set-Cookie"); !set.empty()) {
      setCookie_ = set;
      // Only the name and value go back to the server: "sid=abc; HttpOnly" is sent as "sid=abc".
      // The whole header stays in setCookie_ so that its attributes can be checked. A reply
      // without Set-Cookie keeps the cookie held.
      cookie_ = set.substr(0, set.find(';'));
    }
    auto packet = decodeAmfPacket(response->body);
    EXPECT_TRUE(packet) << packet.error();
    // A reply that cannot be decoded becomes a packet without messages, which remote() then
    // reports.
    return packet ? std::move(*packet) : AmfPacket{};
  }

  // Adds the two fields sent with every call and unwraps the single reply. It expects a Result
  // even for a command that is turned down: the error code is then inside the body, not in the
  // reply's kind.
  Value remote(const std::string& target, Value body) {
    body.set("locale", "zh_CN");
    body.set("platform", "local");
    const AmfPacket reply = post(encodeAmfPacket(AmfPacket::request(target, std::move(body))));
    EXPECT_EQ(reply.messages.size(), 1u);
    if (reply.messages.empty()) return Value();
    EXPECT_EQ(replyKind(reply.messages[0].target), ReplyKind::Result);
    return reply.messages[0].body;
  }

  int64_t accounts() {
    int64_t count = 0;
    realm().transact([&](CommandContext& context) {
      auto st = context.store.prepare("SELECT COUNT(*) FROM accounts");
      st.step();
      count = st.integer(0);
    });
    return count;
  }

  // Declared before the client, so the client is destroyed first.
  Gateway gateway_;
  std::unique_ptr<httplib::Client> client_;
  std::string cookie_;
  std::string setCookie_;
};

TEST_F(GatewayCallTest, TheSignInRoadThroughRemotingPackets) {
  const Value registered =
      remote("loginService1.account.register", Value{{"username", "amy"}, {"password", "secret"}});
  ASSERT_TRUE(succeeded(registered)) << describe(registered);
  // The session's secret travels as a cookie that no script can read, never in the body.
  EXPECT_NE(setCookie_.find("HttpOnly"), std::string::npos) << setCookie_;
  // The part after '=' is the secret itself, and it must not turn up anywhere in the printed
  // reply.
  EXPECT_EQ(describe(registered).find(cookie_.substr(cookie_.find('=') + 1)), std::string::npos);
  const Value& account = retval(registered);
  const Value entered = remote(
      "loginService1.account.loginToRealm",
      Value{{"sig_uid", account["sig_uid"]}, {"auth_key", account["auth_key"]}, {"realm", 1}});
  ASSERT_TRUE(succeeded(entered)) << describe(entered);
  // A login without a role succeeds but carries no guid. Creating the role gives one, and the
  // calls for that role need it.
  const Value noRole = remote("project1.role.login", Value{{"uid", account["sig_uid"]}});
  ASSERT_TRUE(succeeded(noRole));
  EXPECT_FALSE(retval(noRole).has("guid"));
  const Value created =
      remote("project1.role.createRole", Value{{"uid", account["sig_uid"]}, {"name", "晨风"}});
  ASSERT_TRUE(succeeded(created)) << describe(created);
  const int64_t guid = retval(created)["guid"].integer();
  const Value config = remote("project1.config.get", Value{{"guid", guid}});
  EXPECT_EQ(config["message"]["max_action_point"].integer(), 60);
  const Value realms =
      remote("loginService1.realm.getList", Value{{"sig_uid", account["sig_uid"]}});
  EXPECT_EQ(retval(realms)[0]["ip"].text(), "127.0.0.1:" + std::to_string(gateway_.port()));
}

TEST_F(GatewayCallTest, MalformedPacketsUnknownCommandsAndStrangersChangeNothing) {
  const int64_t before = accounts();
  // The length is given because the bytes start with a zero, at which a plain C string would end
  // and leave nothing to send. Two control bytes and 13 characters make 15.
  const AmfPacket garbage = post(std::string("\x00\x03 not a packet", 15));
  ASSERT_EQ(garbage.messages.size(), 1u);
  // A packet that cannot be read is answered with a Status, unlike the commands below, which are
  // answered with a Result carrying an error code.
  EXPECT_EQ(replyKind(garbage.messages[0].target), ReplyKind::Status);
  EXPECT_EQ(errorCode(garbage.messages[0].body), static_cast<int>(CallFault::MalformedRequest));

  EXPECT_EQ(errorCode(remote("loginService1.account.steal", Value{{"username", "amy"}})),
            static_cast<int>(CallFault::UnknownCommand));
  // This test never signs in, so naming a guid in the body is not enough to act for it.
  EXPECT_EQ(errorCode(remote("project1.hero.getList", Value{{"guid", 100001}})),
            static_cast<int>(CallFault::NotSignedIn));
  EXPECT_EQ(accounts(), before);
}

// The game's own HTTP link: it keeps the cookie of a sign-in for every later call, on the login
// server and the realm server alike, and a sign-out that forgets it leaves the next call
// without a session.
TEST_F(GatewayCallTest, TheGamesLinkCarriesTheSessionCookieUntilSignOut) {
  HttpClient http;
  AmfHttpTransport link(http);
  Lifetime owner;
  const std::string url = "http://127.0.0.1:" + std::to_string(gateway_.port()) + kGatewayPath;
  // Turns the link's callback into a plain call: it sends, polls until the callback has filled the
  // result, and returns the reply.
  const auto send = [&](const std::string& target, Value body) {
    body.set("locale", "zh_CN");
    body.set("platform", "local");
    std::optional<CallResult> result;
    link.send({url, target, std::move(body), 3}, owner,
              [&result](const CallResult& r) { result = r; });
    // The wait has a limit, so a lost reply fails the expectation below instead of looping
    // forever.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!result && std::chrono::steady_clock::now() < deadline) {
      // The reply is handed over from poll, so without this call the result would stay empty.
      link.poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(result && result->answered()) << target;
    return result ? result->reply : Value();
  };
  const Value registered =
      send("loginService1.account.register", Value{{"username", "amy"}, {"password", "secret"}});
  ASSERT_TRUE(succeeded(registered)) << describe(registered);
  const Value& account = retval(registered);
  ASSERT_TRUE(succeeded(send(
      "loginService1.account.loginToRealm",
      Value{{"sig_uid", account["sig_uid"]}, {"auth_key", account["auth_key"]}, {"realm", 1}})));
  const Value created =
      send("project1.role.createRole", Value{{"uid", account["sig_uid"]}, {"name", "晨风"}});
  ASSERT_TRUE(succeeded(created)) << describe(created);
  const int64_t guid = retval(created)["guid"].integer();
  // The same call is repeated after forgetSession. Nothing but the cookie differs, so NotSignedIn
  // there comes from its loss.
  EXPECT_TRUE(succeeded(send("project1.heartbeat.read", Value{{"guid", guid}})));

  link.forgetSession();
  EXPECT_EQ(errorCode(send("project1.heartbeat.read", Value{{"guid", guid}})),
            static_cast<int>(CallFault::NotSignedIn));
}

// A request has seconds to arrive, but a server that stops does not wait for them.
TEST_F(GatewayCallTest, StoppingDoesNotWaitForAnIdleConnection) {
  // Keep-alive leaves the connection open after the reply, which is the idle connection that
  // stop() must not wait for.
  client_->set_keep_alive(true);
  ASSERT_TRUE(succeeded(remote("loginService1.notice.get", Value::record())));
  const auto start = std::chrono::steady_clock::now();
  // The destructor calls stop() again, so it must bear being called twice.
  gateway_.stop();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

}  // namespace

}  // namespace hm::realm::test
