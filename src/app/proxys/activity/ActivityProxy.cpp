/*
 * Sends the sign-in and purchase requests of the activity screens and carries their replies into
 * the role, the popups and the events that dialogs listen to. Each method makes one call, and its
 * reply handler updates the role row before dispatching where the reply has something to store.
 * Currency amounts are not changed in these handlers.
 */
#include "app/proxys/activity/ActivityProxy.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/models/Role.h"
#include "app/proxys/hub/QuestProxy.h"
#include "app/proxys/hub/ShowTips.h"

namespace hm {

HM_REGISTER_SERVICE(ActivityProxy);

namespace {
constexpr int kGoldPurchaseQuest = 6;
}

// The server's VIP level overwrites the one the client worked out.
void ActivityProxy::getInfo() {
  call("activity.sign_info", Value::record(),
       [this](const Reply& reply) {
         const Value& retval = reply.retval();
         role().mutableRecord().set("sign", retval["sign"].text());
         role().setVip(retval["vip"].integer());
         dispatch(SignInfoSuccess{retval["list"]});
       },
       {.loading = false});
}

void ActivityProxy::sign(Node* sender) {
  call("activity.sign", Value::record(),
       [this](const Reply& reply) {
         const Value& retval = reply.retval();
         // A reply without a result ends here, with no popup, event or badge update.
         if (!retval.present()) return;
         role().mutableRecord().set("sign", retval["sign"].text());
         app().showModal("GetItemsListView", retval);
         dispatch(SignSuccess{retval});
         ShowTips tips(app());
         // Evaluated after the new `sign` value is in the role row.
         tips.raise(Badge::MonthSigned, tips.MonthSigned());
       },
       {.sender = sender});
}

// The dialog hears of the purchase before the popup opens over it.
void ActivityProxy::buy_gold(int times, Node* sender) {
  call("activity.buy_gold", {{"times", times}},
       [this](const Reply& reply) {
         const Value& retval = reply.retval();
         dispatch(BuyGoldSuccess{retval});
         if (!retval.present()) return;
         app().showModal("GetItemsListView", retval);
         // Counts one step per request, whatever `times` is: buying 10 at once still advances the
         // quest by 1.
         app().sharedProxy<QuestProxy>().updateDaily(kGoldPurchaseQuest, 1);
       },
       {.sender = sender});
}

void ActivityProxy::buy_ap(Node* sender) {
  call("activity.buy_ap", Value::record(),
       [this](const Reply& reply) {
         const Value& retval = reply.retval();
         // Without the field the stored value stays, instead of being overwritten by a missing
         // number.
         if (retval.has("buy_ap")) {
           role().mutableRecord().set("buy_ap", retval["buy_ap"].integer());
         }
         dispatch(BuyApSuccess{retval});
       },
       {.sender = sender});
}

}  // namespace hm
