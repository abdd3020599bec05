#pragma once
// Asks the server for news ("heartbeat.read") five seconds after the previous call ended,
// for as long as the player is signed in, and hands each part of the answer to its owner:
// the marquee, the chat, the society's robbing log, top-up orders, the guild status alert and
// the mail badge. Calls never overlap; a reply that arrives after `stop` is ignored, since
// the state the next call would read has been emptied. Each reply read is announced on the
// shared instance, so that an open screen showing what other players change (friends, guild
// members, listings) can look again while it is open.
#include <cstdint>
#include <set>
#include <string>

#include "app/frame/ProxyBase.h"
#include "base/Scheduler.h"

namespace hm {

// A heartbeat reply was read and its news handed on.
struct HeartbeatRead {
  static constexpr const char* kName = "HEARTBEAT_READ";
};
// New mail arrived: the mail badge is raised, and an open mail list looks again.
struct MailArrived {
  static constexpr const char* kName = "MAIL_ARRIVED";
};
// The player's guild status changed (joined, left, kicked, dismissed, made leader), as the
// guild news says; announced when the player answers the alert that tells it.
struct GuildStatusChanged {
  static constexpr const char* kName = "GUILD_STATUS_CHANGED";
  enum Type : int64_t { Joined = 0, Left = 1, Kicked = 2, Dismissed = 3, Leader = 4 };
  int64_t type = 0;
  std::string guildName;
  bool inGuild() const { return type == Joined || type == Leader; }
};

class HeartBeatProxy : public ProxyBase {
 public:
  static constexpr const char* kClass = "HeartBeatProxy";
  static constexpr double kIntervalSeconds = 5;

  // The signed-in player's heartbeat, for a screen to listen to; none before sign-in, where
  // asking for the shared instance would start one.
  static HeartBeatProxy* ofSignedIn(AppBase& app);

  void onCreate() override { start(); }
  void start();
  void stop();
  bool armed() const { return armed_; }
  void read();
  // A top-up order from the heartbeat or the top-up service. A completed order is credited
  // when it was pending; each order id is listed once and credited once.
  void addPayOrder(const Value& order);
  const Value& pendingOrders() const { return orders_; }

 private:
  void onNews(const Value& retval);

  bool armed_ = false;
  TimerId timer_ = 0;
  uint64_t session_ = 0;  // moves on at every stop; older replies are ignored
  Value orders_ = Value::list();
  std::set<std::string> credited_;
};

}  // namespace hm
