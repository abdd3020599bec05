#pragma once
// A client of the realm's gateway on loopback, as the game's HTTP link is: a connection of its
// own, the fields the client adds to every body, and the session cookie its sign-in set (or
// one it is given). Attacks on a running realm are made through it.
#include <httplib.h>

#include <cstdint>
#include <functional>
#include <string>

#include "base/Value.h"
#include "net/AmfPacket.h"
#include "realm/Gateway.h"
#include "realm/RealmFixture.h"

namespace hm::realm::test {

class WireClient {
 public:
  explicit WireClient(int port, std::string cookie = {});
  // A client that carries the session a fixture's sign-in opened for `player`.
  static WireClient of(int port, const Player& player);

  // The reply packet's first message, absent when nothing came back.
  AmfMessage post(const std::string& bytes);
  // The reply body of one call, Absent when nothing came back. After `enter`, the role's guid
  // goes with every body that names none.
  Value call(const std::string& target, Value body);
  // Signs in and enters realm 1 as the role of `username`, making it as `newName` when there is
  // none (and a name is given); false on any refusal.
  bool enter(const std::string& username, const std::string& password, const char* newName);

  int64_t guid() const { return guid_; }
  const std::string& cookie() const { return cookie_; }

 private:
  httplib::Client http_;
  std::string cookie_;
  int64_t guid_ = 0;
};

// The realm's gateway on a free loopback port for as long as it lives, serving whichever realm
// `realm` gives at each call (a fixture may open its realm again).
class LoopbackGateway {
 public:
  explicit LoopbackGateway(std::function<Realm&()> realm);
  ~LoopbackGateway();
  LoopbackGateway(const LoopbackGateway&) = delete;
  LoopbackGateway& operator=(const LoopbackGateway&) = delete;

  int port() const { return gateway_.port(); }

 private:
  Gateway gateway_;
};

}  // namespace hm::realm::test
