/*
 * Asks the server for the announcement and passes its `content` on as an event; a reply without a
 * value sends none.
 */
#include "app/proxys/login/NoticeProxy.h"

#include "app/frame/ClassRegistry.h"

namespace hm {

HM_REGISTER_SERVICE(NoticeProxy);

void NoticeProxy::getNotice() {
  call("notice.get", Value::record(), [this](const Reply& reply) {
    if (reply.retval().present()) dispatch(NoticeGetSuccess{reply.retval()["content"].text()});
  });
}

}  // namespace hm
