/*
 * Turns a target and a body into an AMF packet, posts it to the gateway and hands back the first
 * message of the reply. The calls share two pieces of state: post keeps the cookie a reply sets,
 * and enter stores the guid once the role is known, so later calls carry both. A call that needs a
 * session therefore comes after enter, or on a client given a cookie.
 */
#include "realm/WireClient.h"

#include "realm/Caller.h"
#include "realm/Gateway.h"

namespace hm::realm::test {

namespace {

const Value& retvalOf(const Value& body) {
  return body["message"]["retval"];
}

}  // namespace

WireClient::WireClient(int port, std::string cookie)
    : http_(kLoopbackHost, port), cookie_(std::move(cookie)) {
  http_.set_connection_timeout(2);
  http_.set_read_timeout(5);
}

WireClient WireClient::of(int port, const Player& player) {
  return WireClient(port, std::string(kSessionCookie) + "=" + player.caller.secret);
}

AmfMessage WireClient::post(const std::string& bytes) {
  httplib::Headers headers;
  if (!cookie_.empty()) headers.emplace("Cookie", cookie_);
  auto response = http_.Post(kGatewayPath, headers, bytes, "text/xml; charset=utf-8");
  if (!response || response->status != 200) return {};
  if (const std::string set = response->get_header_value("Set-Cookie"); !set.empty()) {
    // Only the pair before the first semicolon is sent back: "a=b; Path=/" is kept as "a=b", and a
    // value with no semicolon is kept whole.
    cookie_ = set.substr(0, set.find(';'));
  }
  auto packet = decodeAmfPacket(response->body);
  if (!packet || packet->messages.empty()) return {};
  return std::move(packet->messages[0]);
}

Value WireClient::call(const std::string& target, Value body) {
  body.set("locale", "zh_CN");
  if (!body.has("platform")) body.set("platform", "local");
  if (guid_ > 0 && !body.has("guid")) body.set("guid", guid_);
  return post(encodeAmfPacket(AmfPacket::request(target, std::move(body)))).body;
}

bool WireClient::enter(const std::string& username, const std::string& password,
                       const char* newName) {
  const Value account = retvalOf(
      call("loginService1.account.login",
           Value{{"save", 1}, {"username", username}, {"password", password}, {"token", ""}}));
  if (!account["sig_uid"].present()) return false;
  const Value entered =
      call("loginService1.account.loginToRealm",
           Value{{"sig_uid", account["sig_uid"]}, {"auth_key", account["auth_key"]}, {"realm", 1}});
  // A refusal can stand in either place, the message's error code or the return value's errorno,
  // so both must be zero.
  if (entered["message"]["error"]["code"].integer() != 0 ||
      retvalOf(entered)["errorno"].integer() != 0) {
    return false;
  }
  Value role = call("project1.role.login", Value{{"uid", account["sig_uid"]}});
  if (!retvalOf(role).has("guid") && newName) {
    role = call("project1.role.createRole", Value{{"uid", account["sig_uid"]}, {"name", newName}});
  }
  guid_ = retvalOf(role)["guid"].integer();
  return guid_ > 0;
}

// The realm must be open already, since its patches are taken once here, while the handler asks
// for the realm again at each packet.
LoopbackGateway::LoopbackGateway(std::function<Realm&()> realm)
    : gateway_([realm](std::string_view packet,
                       Caller& caller) { return realm().handle(packet, caller); },
               realm().patches()) {
  EXPECT_TRUE(gateway_.bind(0));
  gateway_.start();
}

LoopbackGateway::~LoopbackGateway() {
  gateway_.stop();
}

}  // namespace hm::realm::test
