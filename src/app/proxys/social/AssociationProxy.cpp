#include "app/proxys/social/AssociationProxy.h"

#include "app/frame/ClassRegistry.h"
#include "app/models/Role.h"

namespace hm {

HM_REGISTER_SERVICE(AssociationProxy);

void AssociationProxy::init() {
  call("association.getInit", Value::record(),
       [this](const Reply& reply) {
         const Value& retval = reply.retval();
         role().attach("prestige_obj", retval["prestige"]);
         role().attach("captain", retval["captain"]);
         role().attach("rob_log_show", retval["log"]);
         dispatch(AssociationPrestigeSuccess{});
       },
       {.loading = false});
}

void AssociationProxy::clearData() {
  role().attach("prestige_obj", {});
  role().attach("captain", Value::list());
  role().attach("rob_log_show", Value::list());
}

void AssociationProxy::writeLog(const Value& log) {
  lastLog_ = log;
  index_ = 0;
  Value prestige = role().attached("prestige_obj");
  prestige.set("robot_times", prestige["robot_times"].integer() + 1);
  role().attach("prestige_obj", std::move(prestige));
}

void AssociationProxy::readLog() {
  if (lastLog_.present()) dispatch(HeartLogSuccess{lastLog_});
}

}  // namespace hm
