// A hostile client on loopback against a running realm behind its gateway: it knows ids but no
// session, guesses passwords, trickles requests in, sends a packet that refers back to one long
// text, and writes names meant to fool other players. Each attack is refused or survived, and a
// good player's calls are answered meanwhile.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <future>
#include <string>
#include <vector>

#include "net/AmfPacket.h"
#include "realm/FamilyFixture.h"
#include "realm/Gateway.h"
#include "realm/WireClient.h"

namespace hm::realm::test {

namespace {

using std::chrono::milliseconds;
using SteadyClock = std::chrono::steady_clock;

constexpr milliseconds kPromptly{1000};

int64_t millisecondsSince(SteadyClock::time_point start) {
  return std::chrono::duration_cast<milliseconds>(SteadyClock::now() - start).count();
}

class RealmAttackTest : public FamilyTest {
 protected:
  int port() const { return gateway_.port(); }
  static int64_t fault(const Value& reply) { return errorCode(reply); }
  static int notSignedIn() { return static_cast<int>(CallFault::NotSignedIn); }

  // A good player's call over the wire; its time in milliseconds, or -1 when it failed.
  int64_t probe(WireClient& player, const Player& who) {
    const auto start = SteadyClock::now();
    const Value reply = player.call("project1.heartbeat.read", Value{{"guid", who.guid}});
    return succeeded(reply) ? millisecondsSince(start) : -1;
  }

  LoopbackGateway gateway_{[this]() -> Realm& { return realm(); }};
};

TEST_F(RealmAttackTest, KnowingIdsGivesNobodyAnotherPlayersRole) {
  Player amy = newRole("amy", "晨风");
  // Bob signed out in the client; his realm sign-in is still there on the server.
  Player bob = newRole("bob", "晚霞");
  Player mallory = newRole("mallory", "夜影");
  WireClient amyWire = WireClient::of(port(), amy);
  WireClient stranger(port());
  WireClient malloryWire = WireClient::of(port(), mallory);

  for (WireClient* attacker : {&stranger, &malloryWire}) {
    const Value renamed =
        attacker->call("project1.role.updateName", Value{{"guid", amy.guid}, {"str", "被盗"}});
    EXPECT_EQ(fault(renamed), notSignedIn()) << describe(renamed);
    const Value mail = attacker->call("project1.mail.getList", Value{{"guid", amy.guid}});
    EXPECT_EQ(fault(mail), notSignedIn()) << "who is online shows through the mail list";
    const Value entered = attacker->call("project1.role.login", Value{{"uid", bob.sigUid}});
    EXPECT_EQ(fault(entered), notSignedIn()) << describe(entered);
    const Value created =
        attacker->call("project1.role.createRole", Value{{"uid", bob.sigUid}, {"name", "冒名"}});
    EXPECT_EQ(fault(created), notSignedIn()) << describe(created);
    const Value bobs = attacker->call("project1.items.getList", Value{{"guid", bob.guid}});
    EXPECT_EQ(fault(bobs), notSignedIn());
  }
  EXPECT_EQ(roleText(amy, "char_name"), "晨风");
  EXPECT_GE(probe(amyWire, amy), 0) << "the victim plays on";
}

TEST_F(RealmAttackTest, AnOldSecretEndsWithTheNextSignIn) {
  Player first = newRole("amy", "晨风");
  WireClient old = WireClient::of(port(), first);
  EXPECT_GE(probe(old, first), 0);

  Player second = signIn("amy");
  enterRealm(second);
  ASSERT_EQ(second.guid, first.guid);
  WireClient latest = WireClient::of(port(), second);
  EXPECT_EQ(fault(old.call("project1.heartbeat.read", Value{{"guid", first.guid}})), notSignedIn());
  // The latest key, stolen, enters nothing without the latest cookie.
  const Value entered =
      old.call("loginService1.account.loginToRealm",
               Value{{"sig_uid", second.sigUid}, {"auth_key", second.authKey}, {"realm", 1}});
  EXPECT_EQ(errorno(entered), static_cast<int>(Refusal::RealmSignInExpired));
  EXPECT_GE(probe(latest, second), 0);
}

TEST_F(RealmAttackTest, FailedSignInsMakeTheNextOneWait) {
  registerAccount("amy", "right-one");
  WireClient guesser(port());
  const auto attempt = [&](const std::string& name, const std::string& password) {
    return errorno(guesser.call("loginService1.account.login",
                                Value{{"save", 1}, {"username", name}, {"password", password}}));
  };
  for (int i = 0; i < 30; ++i) attempt("amy", "guess" + std::to_string(i));
  EXPECT_EQ(attempt("amy", "right-one"), static_cast<int>(Refusal::SignInsThrottled))
      << "thirty wrong passwords, and the right one still signed in";
  clock_.advanceSeconds(SignInGuard::kLongestWaitSeconds + 1);
  EXPECT_EQ(attempt("amy", "right-one"), 0);

  // Many names from one address, once the old failures are forgotten: the address waits too.
  clock_.advanceSeconds(int64_t{2} * 3600);
  for (int i = 0; i < SignInGuard::kFreeFailuresPerAddress + 5; ++i) {
    attempt("name" + std::to_string(i), "guess");
  }
  EXPECT_EQ(attempt("nobody-yet", "guess"), static_cast<int>(Refusal::SignInsThrottled));
}

// A packet of 300 guesses, the good player's probe sent while it is under way.
TEST_F(RealmAttackTest, ManyCallsInOnePacketAreRefusedWhole) {
  Player amy = newRole("amy", "晨风");
  AmfPacket guesses;
  for (int i = 0; i < 300; ++i) {
    AmfPacket one = AmfPacket::request(
        "loginService1.account.login",
        Value{{"username", "amy"}, {"password", "guess" + std::to_string(i)}, {"save", 1}},
        "/" + std::to_string(i + 1));
    guesses.messages.push_back(std::move(one.messages[0]));
  }
  const std::string bytes = encodeAmfPacket(guesses);
  auto attack = std::async(std::launch::async, [&] { return WireClient(port()).post(bytes); });
  WireClient amyWire = WireClient::of(port(), amy);
  const int64_t latency = probe(amyWire, amy);
  const AmfMessage answer = attack.get();
  EXPECT_GE(latency, 0);
  EXPECT_LT(latency, kPromptly.count());
  EXPECT_EQ(replyKind(answer.target), ReplyKind::Status);
  EXPECT_EQ(errorCode(answer.body), static_cast<int>(CallFault::MalformedRequest));
  std::printf("probe answered in %lld ms beside a packet of 300 guesses\n",
              static_cast<long long>(latency));
}

class CostlyPasswordsTest : public RealmAttackTest {
 protected:
  CostlyPasswordsTest() {
    hashCost_ = HashCost::Interactive;
    restart();
  }
};

// The wrong password of a name that has no account is checked as long as a known one's, so that
// the time of the answer does not tell which names exist.
TEST_F(CostlyPasswordsTest, AnUnknownNameTakesAsLongAsAKnownOne) {
  registerAccount("amy", "right-one");
  WireClient guesser(port());
  const auto timed = [&](const std::string& name) {
    const auto start = SteadyClock::now();
    const Value reply = guesser.call("loginService1.account.login",
                                     Value{{"save", 1}, {"username", name}, {"password", "x1y2"}});
    EXPECT_EQ(errorno(reply), static_cast<int>(Refusal::WrongCredentials));
    return millisecondsSince(start);
  };
  int64_t known = 0;
  int64_t unknown = 0;
  for (int i = 0; i < 2; ++i) {
    known += timed("amy");
    unknown += timed("nobody" + std::to_string(i));
  }
  EXPECT_GT(unknown * 2, known) << "known " << known << " ms, unknown " << unknown << " ms";
}

// Raw connections that send part of a request and then a header line now and then.
class SlowConnections {
 public:
  SlowConnections(int port, int count) {
    for (int i = 0; i < count; ++i) {
      const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
      sockaddr_in address{};
      address.sin_family = AF_INET;
      address.sin_port = htons(static_cast<uint16_t>(port));
      ::inet_pton(AF_INET, kLoopbackHost, &address.sin_addr);
      if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        if (fd >= 0) ::close(fd);
        continue;
      }
      send(fd, "POST /amfphp/gateway.php HTTP/1.1\r\nHost: 127.0.0.1\r\n");
      fds_.push_back(fd);
    }
  }
  ~SlowConnections() {
    for (int fd : fds_) ::close(fd);
  }
  size_t size() const { return fds_.size(); }
  // One more header line on each connection; how many the server has closed.
  size_t trickle() {
    size_t closed = 0;
    for (int fd : fds_) {
      char byte;
      pollfd ready{fd, POLLIN, 0};
      const bool ended = ::poll(&ready, 1, 0) > 0 && ::recv(fd, &byte, 1, MSG_DONTWAIT) <= 0;
      if (ended || !send(fd, "X-Slow: 1\r\n")) ++closed;
    }
    return closed;
  }

 private:
  static bool send(int fd, const std::string& text) {
    return ::send(fd, text.data(), text.size(), MSG_NOSIGNAL | MSG_DONTWAIT) ==
           static_cast<ssize_t>(text.size());
  }
  std::vector<int> fds_;
};

TEST_F(RealmAttackTest, SlowConnectionsStarveNobody) {
  Player amy = newRole("amy", "晨风");
  WireClient amyWire = WireClient::of(port(), amy);
  for (const int count : {14, 200}) {
    SlowConnections slow(port(), count);
    ASSERT_EQ(slow.size(), static_cast<size_t>(count));
    const int64_t latency = probe(amyWire, amy);
    EXPECT_GE(latency, 0) << count << " slow connections";
    EXPECT_LT(latency, kPromptly.count()) << count << " slow connections";
    std::fprintf(stderr, "probe answered in %lld ms beside %d slow connections\n",
                 static_cast<long long>(latency), count);
    // A request must be whole within a few seconds, however often it sends a line.
    size_t closed = 0;
    for (int second = 0; second < 9 && closed < slow.size(); ++second) {
      std::this_thread::sleep_for(milliseconds(1000));
      closed = slow.trickle();
    }
    EXPECT_EQ(closed, slow.size()) << "connections still held open after 9 s";
  }
}

// A head that never ends, sent as fast as loopback takes it: the connection is cut once it
// passes what any request may send, long before the bytes run out.
TEST_F(RealmAttackTest, AnEndlessHeadIsCutOff) {
  Player amy = newRole("amy", "晨风");
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port()));
  ::inet_pton(AF_INET, kLoopbackHost, &address.sin_addr);
  ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  std::string head = "POST /amfphp/gateway.php HTTP/1.1\r\nX-Long: ";
  head += std::string(size_t{32} << 20, 'a');
  size_t sent = 0;
  while (sent < head.size()) {
    const ssize_t n = ::send(fd, head.data() + sent, head.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) break;
    sent += static_cast<size_t>(n);
  }
  ::close(fd);
  EXPECT_LT(sent, head.size()) << "the server read the whole endless head";
  WireClient amyWire = WireClient::of(port(), amy);
  EXPECT_GE(probe(amyWire, amy), 0);
}

// One long text and 239 references to it: a megabyte that would decode into 240, within what
// the decoder allowed any request before.
std::string amplifyingPacket() {
  const auto u29 = [](std::string& out, uint32_t v) {
    if (v < 0x80) {
      out += static_cast<char>(v);
    } else if (v < 0x4000) {
      out += static_cast<char>((v >> 7) | 0x80);
      out += static_cast<char>(v & 0x7f);
    } else if (v < 0x200000) {
      out += static_cast<char>((v >> 14) | 0x80);
      out += static_cast<char>(((v >> 7) & 0x7f) | 0x80);
      out += static_cast<char>(v & 0x7f);
    } else {
      out += static_cast<char>((v >> 22) | 0x80);
      out += static_cast<char>(((v >> 15) & 0x7f) | 0x80);
      out += static_cast<char>(((v >> 8) & 0x7f) | 0x80);
      out += static_cast<char>(v & 0xff);
    }
  };
  const auto text = [&](std::string& out, const std::string& value) {
    u29(out, static_cast<uint32_t>(value.size() << 1 | 1));
    out += value;
  };
  constexpr uint32_t kTextBytes = 1 << 20;
  constexpr uint32_t kCopies = 240;
  // An anonymous dynamic object: {locale, platform, pad: [the text, then references to it]}.
  std::string body = "\x0a\x0b\x01";
  text(body, "locale");
  body += '\x06';
  text(body, "zh_CN");
  text(body, "platform");
  body += '\x06';
  text(body, "local");
  text(body, "pad");
  body += '\x09';
  u29(body, kCopies << 1 | 1);
  body += '\x01';
  body += '\x06';
  text(body, std::string(kTextBytes, 'a'));
  // The long text is the fifth string seen (after the four names and texts above it).
  for (uint32_t i = 1; i < kCopies; ++i) {
    body += '\x06';
    u29(body, 5 << 1);
  }
  body += '\x01';
  // The remoting envelope: one call whose argument list holds the object, in AMF3.
  const std::string argument = std::string("\x0a\x00\x00\x00\x01\x11", 6) + body;
  const std::string target = "loginService1.notice.get";
  std::string packet("\x00\x03\x00\x00\x00\x01", 6);
  packet += static_cast<char>(target.size() >> 8);
  packet += static_cast<char>(target.size() & 0xff);
  packet += target;
  packet += std::string("\x00\x02/1", 4);
  const auto length = static_cast<uint32_t>(argument.size());
  for (int shift = 24; shift >= 0; shift -= 8)
    packet += static_cast<char>((length >> shift) & 0xff);
  return packet + argument;
}

TEST_F(RealmAttackTest, AReferringRequestCannotBlowUpIntoMemory) {
  Player amy = newRole("amy", "晨风");
  const std::string packet = amplifyingPacket();
  ASSERT_LT(packet.size(), size_t{1100} << 10);
  auto attack = std::async(std::launch::async, [&] { return WireClient(port()).post(packet); });
  WireClient amyWire = WireClient::of(port(), amy);
  EXPECT_GE(probe(amyWire, amy), 0);
  const AmfMessage answer = attack.get();
  EXPECT_EQ(replyKind(answer.target), ReplyKind::Status);
  EXPECT_EQ(errorCode(answer.body), static_cast<int>(CallFault::MalformedRequest))
      << "the packet decoded whole";
}

TEST_F(RealmAttackTest, NamesThatFoolOtherPlayersAreRefusedAndChatIsCleaned) {
  Player gil = seasoned("gil", "吉尔");
  WireClient wire = WireClient::of(port(), gil);
  const struct {
    const char* what;
    std::string name;
  } kNames[] = {
      {"an escape sequence", "ab\x1b[2J"}, {"a right-to-left override", "\u202etest"},
      {"an isolate", "ab\u2066cd"},        {"a zero-width space", "ab\u200bcd"},
      {"malformed bytes", "ab\xff\xfe"},   {"a line break", "ab\ncd"},
  };
  for (const auto& c : kNames) {
    const Value role =
        wire.call("project1.role.updateName", Value{{"guid", gil.guid}, {"str", c.name}});
    EXPECT_EQ(errorno(role), static_cast<int>(Refusal::RoleNameInvalid)) << c.what;
    const Value guild = wire.call("project1.guild.create",
                                  Value{{"guid", gil.guid}, {"guild_name", c.name}, {"icon", 1}});
    EXPECT_EQ(errorno(guild), static_cast<int>(Refusal::GuildNameInvalid)) << c.what;
  }
  EXPECT_EQ(roleText(gil, "char_name"), "吉尔");

  const Value wrote = wire.call(
      "project1.chatroom.write",
      Value{{"guid", gil.guid}, {"channel", 1}, {"content", "hi\x1b[2J \u202ethere\xff"}});
  ASSERT_TRUE(succeeded(wrote)) << describe(wrote);
  std::string stored;
  asRole(gil, [&](CommandContext& context) {
    auto st = context.store.prepare("SELECT content FROM chat_lines WHERE guid = ?");
    st.with(gil.guid);
    if (st.step()) stored = st.text(0);
  });
  EXPECT_EQ(stored, "hi[2J there");

  WireClient newcomer(port());
  // The realm's own bots are told apart by their platform: no player may register as one.
  for (const std::string& platform :
       {std::string(200, 'p'), std::string("local\n"), std::string("bot")}) {
    const Value registered = newcomer.call(
        "loginService1.account.register",
        Value{{"username", "newcomer"}, {"password", "secret"}, {"platform", platform}});
    EXPECT_EQ(errorno(registered), static_cast<int>(Refusal::BadPlatform));
  }

  struct stat file {};
  ASSERT_EQ(::stat((folder_.path() / "realm.sqlite").c_str(), &file), 0);
  EXPECT_EQ(file.st_mode & 0777, 0600u) << "the database holds password hashes";
}

}  // namespace

}  // namespace hm::realm::test
