/*
 * Adds the session's fields to a call, posts it and leads the outcome to a repeat, a failure
 * handler, a tip or the success path. doCall() keeps the call in the object, and the callback
 * given to the transport holds a reference to the link, so the stored call is still there when the
 * result comes. onResult() sorts by transport outcome, onReply() by the message's content. Every
 * path that reaches a caller's handler goes through release() first.
 */
#include "app/frame/RemoteClient.h"

#include "app/frame/AppBase.h"
#include "app/frame/TeamLevelUpHelper.h"
#include "app/frame/ViewBase.h"
#include "app/frame/Widgets.h"
#include "app/models/Account.h"
#include "app/models/Role.h"

namespace hm {

namespace {

constexpr const char* kConnectError = "HTTP_CONNECT_ERROR";
constexpr const char* kTencent = "tencent";

bool failed(const Value& error) {
  return error.present() && error["code"].integer() != 0;
}
bool refused(const Value& retval) {
  return retval.present() && retval["errorno"].present() && retval["errorno"].integer() != 0;
}

}  // namespace

RemoteClient::RemoteClient(AppBase& app) : app_(app) {
  Endpoint& endpoint = app.context().endpoint();
  // Only an empty address is filled in, so links made later keep whatever endpoint has been set
  // since.
  if (endpoint.serverUrl.empty()) endpoint.set(app.getRemoteServerUrl(), kLoginServer);
}

// The link must already be owned by a std::shared_ptr: shared_from_this() below throws otherwise.
void RemoteClient::doCall(ServerCall call) {
  call_ = std::move(call);
  if (call_.options.loading) {
    loading_ = app_.showModal("LoadingView", {}, {.opacity = kTransparentBackdrop});
  }
  // A reference into the stored call, so the additions stay in it and go along into a repeat,
  // where they are set again.
  Value& body = call_.data;
  if (const int64_t guid = app_.role().getGUID(); guid > 0) body.set("guid", guid);
  body.set("locale", app_.getCurrentLanguage());
  body.set("platform", app_.getPlatform());
  if (app_.getPlatform() == kTencent) {
    for (const auto& [key, value] : app_.account().platformData().fields()) body.set(key, value);
  }
  sender_ = call_.options.sender;
  if (Node* sender = sender_.get()) widgets::setEnabled(*sender, false);

  const Endpoint& endpoint = app_.context().endpoint();
  // The captured pointer may be the link's last owner: the repeat in onTransportFailure() keeps
  // none of its own.
  app_.context().transport().send(
      {.url = endpoint.serverUrl,
       .target = endpoint.location + "." + call_.command,
       .body = body,
       .timeoutSeconds = call_.options.timeoutSeconds},
      app_.lifetime(),
      [self = shared_from_this()](const CallResult& result) { self->onResult(result); });
}

void RemoteClient::onResult(const CallResult& result) {
  switch (result.outcome) {
    case CallOutcome::HttpStatus:
    case CallOutcome::TimedOut:
    case CallOutcome::Unreachable:
      // No release here: when the sender is unlocked depends on the silent option and on the
      // player's answer to the alert.
      return onTransportFailure(result.status);
    case CallOutcome::Fault:
    case CallOutcome::Undecodable:
      break;
    case CallOutcome::Answered:
      if (result.reply.isRecord()) {
        // Unlocked before the handler runs, because a handler may send a new call from the same
        // widget, and a later unlock would undo that call's lock.
        release(false);
        return onReply(result.reply);
      }
      break;
  }
  release(false);
  const std::string text = app_.texts().msg("AMFPHP_INVALID");
  fail(FailureKind::Undecodable, {{"code", result.status}, {"msg", text}}, text);
}

void RemoteClient::onReply(const Value& whole) {
  const Value& message = whole["message"];
  if (failed(message["error"])) {
    return fail(FailureKind::Server, message["error"], message["error"]["msg"].text());
  }
  if (refused(message["retval"])) {
    const Value& retval = message["retval"];
    // A retval of {errorno: 12} without a msg gives the tip "errorno:12".
    const std::string tip = retval["msg"].present()
                                ? retval["msg"].text()
                                : "errorno:" + std::to_string(retval["errorno"].integer());
    return fail(FailureKind::Command, retval, tip);
  }
  succeed(whole);
}

void RemoteClient::onTransportFailure(int status) {
  const std::string text = app_.texts().msg("HTTP_STATUS_ERROR_0");
  const Value record{{"code", status}, {"msg", text}};
  if (call_.options.silent) {
    release(true);
    if (call_.onFailure) call_.onFailure({FailureKind::Transport, record});
  } else {
    app_.showAlert({.text = text, .callback = [self = shared_from_this(), record](bool ok) {
                      if (ok) {
                        // The same call again through a new link, never silent. The sender
                        // stays locked until the repeated call's own reply.
                        if (ViewBase* loading = self->loading_.get()) loading->close();
                        ServerCall again = std::move(self->call_);
                        again.options.silent = false;
                        // A call first sent with 10 seconds is repeated with the default 3.
                        again.options.timeoutSeconds = CallOptions{}.timeoutSeconds;
                        std::make_shared<RemoteClient>(self->app_)->doCall(std::move(again));
                      } else {
                        self->release(true);
                        if (self->call_.onFailure) {
                          self->call_.onFailure({FailureKind::Transport, record});
                        }
                      }
                    }});
  }
  app_.announceGuideEvent(kConnectError);
}

void RemoteClient::fail(FailureKind kind, Value record, const std::string& tip) {
  if (call_.onFailure) {
    call_.onFailure({kind, std::move(record)});
  } else {
    app_.showTips(tip);
  }
  app_.announceGuideEvent(kConnectError);
}

void RemoteClient::succeed(Value whole) {
  Reply reply(std::move(whole));
  auto& levelUp = app_.sharedProxy<TeamLevelUpHelper>();
  if (reply.retval().present()) {
    // The player state changes first, so the caller's handler already sees the new values and what
    // was added to the retval.
    app_.role().handleResult(reply.mutableRetval());
    const Value& expReturn = reply.retval()["role_exp_ret"];
    if (expReturn["bUp"].truthy()) levelUp.enable(expReturn["level"].integer());
  }
  // A call without a handler leaves a level-up pending for the next handler that leaves
  // the popup to the link.
  if (!call_.onReply) return;
  // The handler stands first in the condition so that it runs in any case. A level-up still
  // pending from an earlier reply also opens here if this reply has a role_exp_ret, even with bUp
  // false; with none pending, showView() opens nothing.
  if (call_.onReply(reply) == AfterReply::ShowLevelUp && reply.retval()["role_exp_ret"].present()) {
    levelUp.showView();
  }
}

// Unlocks the sender (showing it again after a lost call) and closes the loading layer.
void RemoteClient::release(bool showSender) {
  if (Node* sender = sender_.get()) {
    widgets::setEnabled(*sender, true);
    if (showSender) sender->setVisible(true);
  }
  if (ViewBase* loading = loading_.get()) loading->close();
  loading_.reset();
}

}  // namespace hm
