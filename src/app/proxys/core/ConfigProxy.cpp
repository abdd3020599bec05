/*
 * Gives `Config` the whole reply message, not only its result, and announces success once the
 * configuration is in place.
 */
#include "app/proxys/core/ConfigProxy.h"

#include "app/frame/ClassRegistry.h"
#include "app/models/Config.h"

namespace hm {

HM_REGISTER_SERVICE(ConfigProxy);

void ConfigProxy::init() {
  call("config.get", Value::record(),
       [this](const Reply& reply) {
         config().init(reply.message());
         dispatch(ConfigGetSuccess{});
       },
       {.loading = false});
}

}  // namespace hm
