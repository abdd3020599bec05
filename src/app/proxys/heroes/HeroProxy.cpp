#include "app/proxys/heroes/HeroProxy.h"

#include "app/frame/ClassRegistry.h"
#include "app/models/Role.h"

namespace hm {

HM_REGISTER_SERVICE(HeroProxy);

void HeroProxy::init() {
  call("hero.getList", Value::record(),
       [this](const Reply& reply) {
         role().attach("heros", reply.retval());
         dispatch(HeroGetListSuccess{});
       },
       {.loading = false});
}

void HeroProxy::clearData() {
  role().attach("heros", {});
}

}  // namespace hm
