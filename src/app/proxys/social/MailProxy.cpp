#include "app/proxys/social/MailProxy.h"

#include "app/frame/ClassRegistry.h"
#include "app/models/Role.h"

namespace hm {

HM_REGISTER_SERVICE(MailProxy);

void MailProxy::init() {
  call("mail.getList", Value::record(),
       [this](const Reply& reply) {
         mails_ = reply.retval()["list"].isList() ? reply.retval()["list"] : reply.retval();
         bool unclaimed = false;
         for (const Value& mail : mails_.items()) {
           unclaimed = unclaimed || (!mail["reward"].text().empty() && mail["get"].integer() == 0);
         }
         role().attach("newMail", unclaimed);
         dispatch(MailInitSuccess{});
       },
       {.loading = false});
}

void MailProxy::clearData() {
  mails_ = Value::list();
}

}  // namespace hm
