#pragma once
// Asks the server for news ("heartbeat.read") five seconds after the previous call ended,
// for as long as the player is signed in, and hands each part of the answer to its owner:
// the marquee, the chat, the society's robbing log, top-up orders, the guild status alert and
// the mail badge. Calls never overlap; a reply that arrives after `stop` is ignored, since
// the state the next call would read has been emptied.
#include <cstdint>
#include <set>
#include <string>

#include "app/frame/ProxyBase.h"
#include "base/Scheduler.h"

namespace hm {

class HeartBeatProxy : public ProxyBase {
 public:
  static constexpr const char* kClass = "HeartBeatProxy";
  static constexpr double kIntervalSeconds = 5;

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
