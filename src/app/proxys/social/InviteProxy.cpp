#include "app/proxys/social/InviteProxy.h"

#include "app/frame/ClassRegistry.h"
#include "app/models/Role.h"

namespace hm {

HM_REGISTER_SERVICE(InviteProxy);

void InviteProxy::get(Node* sender) {
  call("invite.getInvite", Value::record(),
       [this](const Reply& reply) {
         role().mutableRecord().set("invite_code", reply.retval()["invite_code"].text());
         dispatch(InviteGetSuccess{reply.retval()});
       },
       {.sender = sender});
}

void InviteProxy::binding(const std::string& code, Node* sender) {
  call("invite.binding", {{"code", code}},
       [this](const Reply& reply) { dispatch(InviteBindingSuccess{reply.retval()}); },
       {.sender = sender});
}

void InviteProxy::getBinding(Node* sender) {
  call("invite.getBinding", Value::record(),
       [this](const Reply& reply) { dispatch(InviteGetBindingSuccess{reply.retval()}); },
       {.sender = sender});
}

std::string InviteProxy::code() const {
  return role().record()["invite_code"].text();
}

}  // namespace hm
