/*
 * Passes boss state and recorded attacks from the server to listeners, storing nothing.
 */
#include "app/proxys/challenge/BossProxy.h"

#include "app/frame/ClassRegistry.h"

namespace hm {

HM_REGISTER_SERVICE(BossProxy);

void BossProxy::getInfo(int64_t bossId) {
  call("boss.getInfo", Value{{"bossId", bossId}},
       [this](const Reply& reply) { dispatch(BossGetInfoSuccess{reply.retval()}); });
}

void BossProxy::fight(int64_t bossId) {
  call("boss.fight", Value{{"bossId", bossId}}, [this](Reply& reply) {
    dispatch(BossFightSuccess{reply.retval()});
    // Leaves the level-up to the screen, which has the recorded fight still to show.
    return AfterReply::CallerShowsLevelUp;
  });
}

}  // namespace hm
