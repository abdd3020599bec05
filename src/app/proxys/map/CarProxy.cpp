/*
 * Turns the two car upgrade commands into calls and applies what comes back. Both handlers keep
 * one order: the values go into the player's record, the event goes out, and the badge is judged
 * last, so listeners already find the new level on the role. The record takes the reply's numbers
 * as they stand; nothing is added up here.
 */
#include "app/proxys/map/CarProxy.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/models/Role.h"
#include "app/proxys/hub/ShowTips.h"

namespace hm {

HM_REGISTER_SERVICE(CarProxy);

void CarProxy::raiseBadge() {
  ShowTips tips(app());
  tips.raise(Badge::Car, tips.CarUp());
}

void CarProxy::up_level(Node* sender) {
  call("car.up_level", Value::record(),
       [this](const Reply& reply) {
         role().mutableRecord().set("car", reply.retval()["car"].integer());
         dispatch(CarUpLevelSuccess{reply.retval()});
         raiseBadge();
       },
       {.sender = sender});
}

void CarProxy::up_stage(Node* sender, Payment payment) {
  call("car.up_stage", {{"type", static_cast<int>(payment)}},
       [this](const Reply& reply) {
         const Value& retval = reply.retval();
         role().mutableRecord().set("car", retval["car"].integer());
         // Read from this reply alone; up_level leaves the stored blessing untouched.
         role().mutableRecord().set("blessing", retval["blessing"].integer());
         dispatch(CarUpStageSuccess{retval});
         raiseBadge();
       },
       {.sender = sender});
}

}  // namespace hm
