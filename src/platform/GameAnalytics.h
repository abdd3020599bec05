#pragma once
// The game's wrapper over the analytics service: account, game server and level, top-ups
// requested and completed, diamonds granted and spent. Each operation hands its values
// unchanged to the sink; nothing is sent before start().
//
//   analytics.start({.appId = settings.getString("analyticsAppId"), .channel = "local"});
//   analytics.onReward(reply.incStone, reply.stoneType.empty() ? "unknown" : reply.stoneType);
#include <cstdint>
#include <string>
#include <string_view>

#include "base/Value.h"

namespace hm {

class AnalyticsSink;

struct AnalyticsStart {
  std::string appId;
  std::string channel = "local";
  bool verbose = false;
};

// A top-up as the order was created.
struct ChargeRequest {
  std::string orderId;
  std::string itemId;
  double money = 0;
  std::string currencyType;
  int64_t virtualCurrency = 0;
  std::string paymentType;
};

class GameAnalytics {
 public:
  explicit GameAnalytics(AnalyticsSink& sink) : sink_(sink) {}

  void start(const AnalyticsStart& start);
  bool started() const { return started_; }

  void setAccount(std::string_view accountId);
  void setAccountName(std::string_view name);
  void setAccountType(std::string_view type);
  void setLevel(int64_t level);
  void setGameServer(std::string_view serverId);

  void onChargeRequst(const ChargeRequest& request);
  void onChargeSuccess(std::string_view orderId);
  void onReward(int64_t amount, std::string_view reason);
  void onPurchase(std::string_view item, int64_t count, int64_t price);

 private:
  void send(std::string_view operation, const Value& fields);

  AnalyticsSink& sink_;
  bool started_ = false;
};

}  // namespace hm
