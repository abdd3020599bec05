/*
 * Takes a top-up from the package list to the credited order. A created order goes to the
 * platform's payment service and is checked at once; a verified payment answer checks it again.
 * Each check ends in crediting a completed order, queueing an uncompleted one with the heartbeat,
 * or nothing. As several paths can report the same order, the set of credited ids decides which
 * report counts.
 */
#include "app/proxys/shop/ChargeProxy.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/models/Config.h"
#include "app/models/Role.h"
#include "app/proxys/core/HeartBeatProxy.h"
#include "app/proxys/hub/ShowTips.h"
#include "base/Json.h"
#include "platform/GameAnalytics.h"
#include "platform/PlatformBridge.h"

namespace hm {

HM_REGISTER_SERVICE(ChargeProxy);

namespace {

constexpr int kFirstChargeCatalog = 1;

void addTo(Role& role, const char* sum, int64_t amount) {
  role.attach(sum, role.attached(sum).integer() + amount);
}

}  // namespace

void ChargeProxy::getList() {
  call("charge.getList", Value::record(),
       [this](const Reply& reply) { dispatch(ChargeListGetSuccess{reply.retval()}); });
}

// The body carries the account's platform login data; it is sent, never logged.
void ChargeProxy::addOrder(int id) {
  Value body{{"id", id}, {"username", account().getUsername()}};
  for (const auto& [field, value] : account().platformData().fields()) body.set(field, value);
  body.set("versionCode", app().versionCode());
  call("charge.addOrder", std::move(body), [this](const Reply& reply) {
    const Value& retval = reply.retval();
    dispatch(ChargeAddOrderSuccess{retval});
    const Value& order = retval["order"];
    // Without an order in the reply there is nothing to pay or check, though the event above has
    // gone out.
    if (!order.present()) return;
    callToPlatform(order);
    // Asked without waiting for the payment answer, so an order that is already complete is
    // credited here and one that is not enters the queue.
    checkOrder(order["orderid"].text());
    app().analytics().onChargeRequst({.orderId = order["orderid"].text(),
                                      .itemId = order["item_id"].text(),
                                      .money = order["pay_money"].number(),
                                      .currencyType = order["type"].text(),
                                      .virtualCurrency = order["stone"].integer(),
                                      .paymentType = ""});
  });
}

// The payment service answers once, with {errono, orderId}; only the number 0 verifies.
void ChargeProxy::callToPlatform(const Value& order) {
  app().bridge().callToPlatform(
      "invokePlatformPayMethod", order, lifetime(),
      [this](const std::vector<Value>& values) -> std::string {
        if (values.empty()) return {};
        const auto result = parseJson(values.front().text());
        // A missing or non-numeric "errono" must not pass for 0, hence the type test before the
        // comparison. Unreadable JSON ends here too.
        if (!result || !(*result)["errono"].isNumber() || (*result)["errono"].integer() != 0) {
          return {};
        }
        checkOrder((*result)["orderId"].text());
        return {};
      });
}

void ChargeProxy::checkOrder(const std::string& orderId) {
  call("charge.checkOrder", {{"orderId", orderId}}, [this](const Reply& reply) {
    const Value& order = reply.retval()["order"];
    if (!order.present()) return;
    if (order["completed"].integer() == 1) {
      handlerOrder(order);
    } else if (!credited_.count(order["orderid"].text())) {
      app().sharedProxy<HeartBeatProxy>().addPayOrder(order);
    }
  });
}

bool ChargeProxy::handlerOrder(const Value& order) {
  // The insertion is both test and mark: a second report of the id fails to insert and leaves
  // before anything changes.
  if (!credited_.insert(order["orderid"].text()).second) return false;
  // The order's diamonds are added to the balance, while its VIP experience replaces the stored
  // value. With 100 diamonds held, an order with stone 60 and vipExp 30 gives 160 diamonds and an
  // experience of 30.
  role().setStone(role().getStone() + order["stone"].integer());
  role().setVipExp(order["vipExp"].integer());
  if (const Value& month = order["month"]; month.present()) {
    role().mutableRecord().set("month_start", month["month_start"]);
    role().mutableRecord().set("month_get", month["month_get"]);
    ShowTips(app()).raise(Badge::QuestDaily, ShowTips(app()).QuestDaily());
  }
  const int64_t money = order["pay_money"].integer();
  addTo(role(), "money_today", money);
  // This sum grows only while the charge activity is open; the other two grow with each credited
  // order.
  if (order.has("pay_money") &&
      config().checkActivityOpened(config().getActivityById("activity_charge"))) {
    addTo(role(), "money_limit", money);
  }
  addTo(role(), "money", money);
  app().analytics().onChargeSuccess(order["orderid"].text());
  app().showAlert({.text = texts().msg("PAY_SUCCESS"),
                   .btnOk = {.hidden = true},
                   .btnClose = {.title = texts().msg("ALERT_BUTTON_TEXT_OK")}});
  // The first top-up record is added once; later orders find it and leave it alone.
  if (!role().getActivityRewardByCatalog(kFirstChargeCatalog)) {
    role().addActivityReward({{"catalog", kFirstChargeCatalog}, {"sort", 0}, {"stamp", 0}});
  }
  Value payList = role().attached("pay_list");
  // Anything attached that is not a list, as before the first order, gives way to an empty one.
  // The extended list is then attached again in its place.
  if (!payList.isList()) payList = Value::list();
  payList.push(Value{{"money", order}});
  role().attach("pay_list", std::move(payList));
  ShowTips(app()).raise(Badge::FistCharge, ShowTips(app()).FistCharge());
  // Sent after the sums, records and badges are updated, so listeners see the role with the order
  // fully credited.
  dispatch(PaySuccess{order});
  return true;
}

}  // namespace hm
