#include "app/proxys/social/FriendProxy.h"

#include "app/frame/ClassRegistry.h"
#include "app/models/Role.h"

namespace hm {

HM_REGISTER_SERVICE(FriendProxy);

void FriendProxy::init() {
  call("friend.getList", Value::record(), [this](const Reply& reply) {
    friends_ = reply.retval()["list"];
    dispatch(FriendInitSuccess{});
  });
}

void FriendProxy::clearData() {
  friends_ = Value();
}

}  // namespace hm
