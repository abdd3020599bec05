#include "app/proxys/social/GuildProxy.h"

#include "app/frame/ClassRegistry.h"
#include "app/models/Role.h"

namespace hm {

HM_REGISTER_SERVICE(GuildProxy);

void GuildProxy::init() {
  call("guild.init", Value::record(), [this](const Reply& reply) {
    guild_ = reply.retval()["info"];
    if (guild_.present() && !guild_.empty()) role().mutableRecord().set("guild_id", guild_["id"]);
    dispatch(GuildInitSuccess{});
  });
}

void GuildProxy::clearData() {
  if (role().record().present()) role().mutableRecord().set("guild_id", 0);
  guild_ = Value();
}

}  // namespace hm
