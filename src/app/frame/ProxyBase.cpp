#include "app/frame/ProxyBase.h"

#include "app/frame/AppBase.h"

namespace hm {

void ProxyBase::send(ServerCall call) {
  // The handlers hold the service, so that a fresh instance nobody else keeps still hears
  // its reply; the link drops them once the reply is handled.
  auto self = shared_from_this();
  if (call.onReply) {
    call.onReply = [self, fn = std::move(call.onReply)](Reply& reply) { return fn(reply); };
  } else {
    // Nobody reads the reply: a team level-up it carries stays pending for the next call
    // whose handler leaves the popup to the link.
    call.onReply = [self](Reply&) { return AfterReply::CallerShowsLevelUp; };
  }
  if (call.onFailure || failureWatcher_) {
    call.onFailure = [self, fn = std::move(call.onFailure)](const CallFailure& failure) {
      if (fn) fn(failure);
      if (self->failureWatcher_) self->failureWatcher_(failure);
    };
  }
  std::make_shared<RemoteClient>(*app_)->doCall(std::move(call));
}

void ProxyBase::reportUnusableReply() const {
  if (failureWatcher_) failureWatcher_(CallFailure{.kind = FailureKind::Undecodable});
}

void ProxyBase::showRefusal(const CallFailure& failure) const {
  if (failure.kind == FailureKind::Transport) return;
  const std::string msg = failure.msg();
  app_->showTips(!msg.empty() ? msg : "errorno:" + std::to_string(failure.code()));
}

Role& ProxyBase::role() const {
  return app_->role();
}
Config& ProxyBase::config() const {
  return app_->config();
}
Account& ProxyBase::account() const {
  return app_->account();
}
TextTables& ProxyBase::texts() const {
  return app_->texts();
}
Settings& ProxyBase::settings() const {
  return app_->settings();
}

}  // namespace hm
