/*
 * Fetches realm records and hands them on in events, keeping nothing itself. The list is asked for
 * by the account's `sig_uid`, so the account sign-in has to come first.
 */
#include "app/proxys/login/RealmProxy.h"

#include "app/frame/ClassRegistry.h"
#include "app/models/Account.h"

namespace hm {

HM_REGISTER_SERVICE(RealmProxy);

void RealmProxy::getList() {
  call("realm.getList", {{"sig_uid", account().getSigUid()}}, [this](const Reply& reply) {
    // An empty reply still sends the event, with an empty list.
    RealmListGetSuccess event;
    for (const Value& row : reply.retval().items())
      event.list.push_back(RealmRecord::fromValue(row));
    dispatch(event);
  });
}

void RealmProxy::getLast() {
  call("realm.getLast", Value::record(), [this](const Reply& reply) {
    dispatch(RealmLastGetSuccess{RealmRecord::fromValue(reply.retval())});
  });
}

}  // namespace hm
