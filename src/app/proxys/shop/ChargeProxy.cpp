#include "app/proxys/shop/ChargeProxy.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/models/Role.h"
#include "platform/GameAnalytics.h"

namespace hm {

HM_REGISTER_SERVICE(ChargeProxy);

void ChargeProxy::handlerOrder(const Value& order) {
  role().setStone(role().getStone() + order["stone"].integer());
  const int64_t money = order["pay_money"].integer();
  for (const char* sum : {"money_today", "money"}) {
    role().attach(sum, role().attached(sum).integer() + money);
  }
  app().analytics().onChargeSuccess(order["orderid"].text());
  app().showAlert({.text = texts().msg("PAY_SUCCESS"),
                   .btnOk = {.hidden = true},
                   .btnClose = {.title = texts().msg("ALERT_BUTTON_TEXT_OK")}});
  dispatch(PaySuccess{});
}

}  // namespace hm
