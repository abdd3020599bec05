#include "app/proxys/activity/ActivityRewardProxy.h"

#include "app/frame/ClassRegistry.h"
#include "app/models/Role.h"

namespace hm {

HM_REGISTER_SERVICE(ActivityRewardProxy);

void ActivityRewardProxy::init() {
  call("activity_reward.getRewardActivity", Value::record(),
       [this](const Reply& reply) {
         const Value& retval = reply.retval();
         role().attach("activity_reward_info", retval["info"]);
         role().attach("pay_list", retval["pay"]);
         for (const char* field : {"money", "money_today", "money_limit", "consume_stone"}) {
           role().attach(field, retval[field]);
         }
         dispatch(ActivityRewardInfoSuccess{});
       },
       {.loading = false});
}

void ActivityRewardProxy::clearData() {
  for (const char* field : {"activity_reward_info", "pay_list", "money"}) role().attach(field, {});
  role().attach("consume_stone", 0);
}

}  // namespace hm
