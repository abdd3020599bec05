/*
 * Loads the item stacks into the role, and reports sales and uses to the screens as events that
 * carry the whole reply. A use whose reply has a `month` record also updates the role's month card
 * fields and the daily quest badge.
 */
#include "app/proxys/inventory/ItemProxy.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/models/Role.h"
#include "app/proxys/hub/ShowTips.h"

namespace hm {

HM_REGISTER_SERVICE(ItemProxy);

void ItemProxy::init() {
  call("items.getList", Value::record(),
       [this](const Reply& reply) {
         // The old stacks go first, so that a repeated load does not add to them.
         role().clearItem();
         for (const Value& row : reply.retval().items()) {
           role().addItem(Item(row["item_id"].toInt(), row["amount"].integer()));
         }
         dispatch(ItemGetListSuccess{});
       },
       {.loading = false});
}

void ItemProxy::clearData() {
  role().clearItem();
}

void ItemProxy::sell(int id, int64_t amount, Node* sender) {
  call("items.sell", {{"id", id}, {"amount", amount}},
       [this](const Reply& reply) { dispatch(ItemSellSuccess{reply.retval()}); },
       {.sender = sender});
}

void ItemProxy::use(int id, int64_t amount, Node* sender) {
  call("items.use_item", {{"id", id}, {"amount", amount}},
       [this](const Reply& reply) {
         // The badge rule reads the player state, so both fields must be set before it runs. The
         // use event comes last, when the record and the badge are already up to date. Without
         // `month`, both stay as they are.
         if (const Value& month = reply.retval()["month"]; month.present()) {
           role().mutableRecord().set("month_start", month["month_start"]);
           role().mutableRecord().set("month_get", month["month_get"]);
           ShowTips tips(app());
           tips.raise(Badge::QuestDaily, tips.QuestDaily());
         }
         dispatch(ItemUseSuccess{reply.retval()});
       },
       {.sender = sender});
}

}  // namespace hm
