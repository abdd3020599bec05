#include "app/proxys/heroes/HeroProxy.h"

#include "app/frame/ClassRegistry.h"
#include "app/models/Hero.h"
#include "app/models/Role.h"

namespace hm {

HM_REGISTER_SERVICE(HeroProxy);

void HeroProxy::init() {
  call("hero.getList", Value::record(),
       [this](const Reply& reply) {
         role().clearHero();
         for (const Value& record : reply.retval().items()) {
           role().addHero(std::make_shared<Hero>(role(), record));
         }
         role().sortHeros();
         dispatch(HeroGetListSuccess{});
       },
       {.loading = false});
}

void HeroProxy::clearData() {
  role().clearHero();
}

}  // namespace hm
