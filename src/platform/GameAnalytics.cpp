/*
 * Turns game events into named records and passes them to the sink it was given. Everything but
 * the opening record goes through send(), which drops operations until start() has run. Dropped
 * operations are not queued, so an account set too early must be set again after the start.
 */
#include "platform/GameAnalytics.h"

#include "base/Log.h"
#include "platform/AnalyticsSink.h"

namespace hm {

namespace {
constexpr const char* kWhere = "GameAnalytics";
}

void GameAnalytics::start(const AnalyticsStart& start) {
  // A second start() is not refused; it records another "start".
  started_ = true;
  // This goes straight to the sink, so it is recorded whatever the flag says.
  sink_.record("start", Value{{"appId", start.appId}, {"channel", start.channel}});
  if (start.verbose) logInfo(kWhere, "started on channel " + start.channel);
}

void GameAnalytics::send(std::string_view operation, const Value& fields) {
  // The single gate for all the setters and events below; a new operation should go through it
  // too.
  if (started_) sink_.record(operation, fields);
}

void GameAnalytics::setAccount(std::string_view accountId) {
  send("setAccount", Value{{"accountId", accountId}});
}

void GameAnalytics::setAccountName(std::string_view name) {
  send("setAccountName", Value{{"name", name}});
}

void GameAnalytics::setAccountType(std::string_view type) {
  send("setAccountType", Value{{"type", type}});
}

void GameAnalytics::setLevel(int64_t level) {
  // The cast gives Value one integer type, whichever built-in type int64_t is on the platform.
  send("setLevel", Value{{"level", static_cast<long long>(level)}});
}

void GameAnalytics::setGameServer(std::string_view serverId) {
  send("setGameServer", Value{{"serverId", serverId}});
}

// Here money is a double and can hold fractions, while virtualCurrency is a whole number. The
// orderId is what links this record to the later onChargeSuccess.
void GameAnalytics::onChargeRequst(const ChargeRequest& r) {
  send("onChargeRequst", (Value{{"orderId", r.orderId},
                                {"itemId", r.itemId},
                                {"money", r.money},
                                {"currencyType", r.currencyType},
                                {"virtualCurrency", static_cast<long long>(r.virtualCurrency)},
                                {"paymentType", r.paymentType}}));
}

void GameAnalytics::onChargeSuccess(std::string_view orderId) {
  send("onChargeSuccess", Value{{"orderId", orderId}});
}

void GameAnalytics::onReward(int64_t amount, std::string_view reason) {
  send("onReward", (Value{{"amount", static_cast<long long>(amount)}, {"reason", reason}}));
}

void GameAnalytics::onPurchase(std::string_view item, int64_t count, int64_t price) {
  send("onPurchase", Value{{"item", item},
                           {"count", static_cast<long long>(count)},
                           {"price", static_cast<long long>(price)}});
}

}  // namespace hm
