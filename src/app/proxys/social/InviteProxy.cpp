/*
 * Sends the invitation commands, turns each reply into an event, and opens the invitation screens
 * when the matching event arrives. The code itself lives in the role record, not here, so a fresh
 * instance knows it as soon as another one has fetched it.
 */
#include "app/proxys/social/InviteProxy.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/frame/ViewBase.h"
#include "app/models/Role.h"

namespace hm {

HM_REGISTER_SERVICE(InviteProxy);

void InviteProxy::get(Node* sender) {
  call("invite.getInvite", Value::record(),
       [this](const Reply& reply) {
         // Stored before the event goes out, so that a listener calling code() already finds it.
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

void InviteProxy::openRecruit(ViewBase& from, Node* sender) {
  auto invite = from.app().createProxy<InviteProxy>();
  if (!invite->code().empty()) {
    from.app().showModal("RecruitView");
    return;
  }
  // The local pointer ends with this function; `from` has to keep the instance for the reply to
  // find it.
  from.hold(invite);
  // Listening starts before the request is sent. The handler refers to `from` and must not outlive
  // it.
  from.listen(*invite, [&from](const InviteGetSuccess&) { from.app().showModal("RecruitView"); });
  invite->get(sender);
}

void InviteProxy::openBinding(ViewBase& from, Node* sender) {
  auto invite = from.app().createProxy<InviteProxy>();
  from.hold(invite);
  from.listen(*invite,
              [&from](const InviteGetBindingSuccess&) { from.app().showModal("BindingView"); });
  invite->getBinding(sender);
}

}  // namespace hm
