#pragma once
// The base of every feature service. A service sends its feature's server commands, keeps
// what the replies say in `Role` or in itself, and announces results as typed events to the
// screens that listen on the same instance:
//
//   void MailProxy::getReward(MailId id) {
//     call("mail.getReward", {{"id", id}}, [this, id](const Reply& reply) {
//       std::erase_if(mails_, [id](const Mail& mail) { return mail.id == id; });
//       dispatch(RewardClaimed{reply.retval()});
//     });
//   }
//
// A service lives as long as someone holds it: the application holds the shared instance, a
// screen the fresh ones it listens to, and every call the service that sent it, until the
// reply has been handled.
#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include "app/models/Account.h"

#include "app/frame/RemoteClient.h"
#include "app/frame/Reply.h"
#include "base/Events.h"
#include "base/Lifetime.h"

namespace hm {

class AppBase;
class Config;
class Role;
class Settings;
class TextTables;

class ProxyBase : public std::enable_shared_from_this<ProxyBase> {
 public:
  virtual ~ProxyBase() = default;
  ProxyBase(const ProxyBase&) = delete;
  ProxyBase& operator=(const ProxyBase&) = delete;

  AppBase& app() const { return *app_; }
  const std::string& name() const { return name_; }
  EventHub& events() { return events_; }
  template <class E>
  void dispatch(const E& event) {
    events_.dispatch(event);
  }

  // Runs once, when the application has made the service.
  virtual void onCreate() {}
  // The load of the initial sequence after sign-in, and its undoing at sign-out; services
  // that take part override both.
  virtual void init() {}
  virtual void clearData() {}
  // While set, the failure of every call this service sends also reaches `watcher` (the
  // initial load offers a retry of a load that failed).
  void setFailureWatcher(FailureHandler watcher) { failureWatcher_ = std::move(watcher); }

 protected:
  ProxyBase() = default;

  // The failure handler is a deduced type, so that a braced options list in its place
  // (`call(name, data, onReply, {.sender = button})`) never has to be tried as a
  // `std::function`: some compilers' deduction breaks inside the standard library on that.
  // An empty `{}` there picks the third form.
  template <class F, class G>
  requires std::constructible_from<FailureHandler, G>
  void call(std::string_view command, Value data, F&& onReply, G&& onFailure,
            CallOptions options = {}) {
    send({std::string(command), std::move(data), toReplyHandler(std::forward<F>(onReply)),
          FailureHandler(std::forward<G>(onFailure)), std::move(options)});
  }  // NOLINT(clang-analyzer-cplusplus.NewDeleteLeaks): send() keeps the handlers
  template <class F>
  void call(std::string_view command, Value data, F&& onReply, CallOptions options = {}) {
    send({std::string(command), std::move(data), toReplyHandler(std::forward<F>(onReply)),
          FailureHandler(), std::move(options)});
  }  // NOLINT(clang-analyzer-cplusplus.NewDeleteLeaks): send() keeps the handlers
  struct NoFailureHandler {};
  template <class F>
  void call(std::string_view command, Value data, F&& onReply, NoFailureHandler,
            CallOptions options) {
    call(command, std::move(data), std::forward<F>(onReply), std::move(options));
  }
  // Sends through a new link; the link keeps this service alive until its reply.
  void send(ServerCall call);
  // An answer that arrived but cannot be used (a load whose list is no list of its rows): the
  // failure watcher hears it as an undecodable reply, so the initial load offers its retry.
  void reportUnusableReply() const;
  // The tip the server link shows for a refused call, for a call whose own failure handler
  // took the failure over; a lost call has had the link's alert already.
  void showRefusal(const CallFailure& failure) const;

  Role& role() const;
  Config& config() const;
  Account& account() const;
  TextTables& texts() const;
  Settings& settings() const;
  const Lifetime& lifetime() const { return lifetime_; }

 private:
  friend class AppBase;
  AppBase* app_ = nullptr;
  std::string name_;
  EventHub events_;
  FailureHandler failureWatcher_;
  Lifetime lifetime_;
};

}  // namespace hm
