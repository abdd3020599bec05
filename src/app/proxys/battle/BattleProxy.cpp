/*
 * Reads a recorded fight through the command of the currently chosen feature.
 */
#include "app/proxys/battle/BattleProxy.h"

#include "app/frame/ClassRegistry.h"

namespace hm {

HM_REGISTER_SERVICE(BattleProxy);

bool BattleProxy::setLogFeature(const std::string& feature) {
  // An unknown name changes nothing: the earlier feature stays set.
  if (feature != "arena" && feature != "hall" && feature != "association") return false;
  logFeature_ = feature;
  return true;
}

void BattleProxy::getLogResult(int64_t id) {
  // "hall" gives "hall.getLogResult".
  call(logFeature_ + ".getLogResult", Value{{"id", id}},
       [this](const Reply& reply) { dispatch(GetLogResultSuccess{reply.retval()}); });
}

}  // namespace hm
