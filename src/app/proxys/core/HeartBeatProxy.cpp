/*
 * Runs a loop of a one-shot timer, a request and its reply: `start` arms the timer, the timer
 * calls `read`, and the end of that call, good or failed, arms it again. `stop` breaks the loop by
 * cancelling the timer and moving `session_` on. News is passed to the shared services that own
 * it, while top-up orders are tracked here in `orders_` and `credited_`.
 */
#include "app/proxys/core/HeartBeatProxy.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/models/Role.h"
#include "app/proxys/hub/MarqueeProxy.h"
#include "app/proxys/shop/ChargeProxy.h"
#include "app/proxys/social/AssociationProxy.h"
#include "app/proxys/social/ChatroomProxy.h"
#include "engine/Director.h"

namespace hm {

HM_REGISTER_SERVICE(HeartBeatProxy);

namespace {
constexpr int64_t kMailBadge = 10;
}

HeartBeatProxy* HeartBeatProxy::ofSignedIn(AppBase& app) {
  return app.isLogin() ? &app.sharedProxy<HeartBeatProxy>() : nullptr;
}

void HeartBeatProxy::start() {
  // A second start while the timer waits does nothing, so there is one timer at a time.
  if (armed_) return;
  armed_ = true;
  timer_ = Director::instance().scheduler().after(lifetime(), kIntervalSeconds, [this] {
    armed_ = false;
    read();
  });
}

void HeartBeatProxy::stop() {
  if (armed_) Director::instance().scheduler().cancel(timer_);
  armed_ = false;
  ++session_;
}

void HeartBeatProxy::read() {
  const Value body{
      {"marqueeIdx", app().sharedProxy<MarqueeProxy>().getIndex()},
      {"chatroomIdx", app().sharedProxy<ChatroomProxy>().getIndex()},
      {"chatroomChannel", app().sharedProxy<ChatroomProxy>().getChannel()},
      {"guildId", role().getGuild()},
      {"robIdx", app().sharedProxy<AssociationProxy>().getIndex()},
      {"robotTimes", role().attached("prestige_obj")["robot_times"].integer()},
  };
  // The handlers compare this copy with `session_`; after a `stop` the two differ, and the late
  // answer neither touches the emptied state nor arms the timer.
  const uint64_t session = session_;
  call(
      "heartbeat.read", body,
      [this, session](const Reply& reply) {
        if (session != session_) return;
        // A reply without an error record carries no news.
        if (reply.error().present() && reply.error()["code"].integer() == 0) {
          onNews(reply.retval());
        }
        start();
      },
      [this, session](const CallFailure&) {
        // A failed call keeps the loop going, with the same wait as after a good one.
        if (session == session_) start();
      },
      {.silent = true, .loading = false});
}

void HeartBeatProxy::onNews(const Value& news) {
  if (news["marquee"].present()) app().sharedProxy<MarqueeProxy>().read(news["marquee"]);
  if (news["chatroom"].present()) app().sharedProxy<ChatroomProxy>().read2(news["chatroom"]);
  if (const Value& guild = news["guild"]; guild.present()) {
    // List items count from 1 and types from 0, so type 2 (kicked) takes item 3.
    const std::string tmpl =
        texts().listItem(TextTable::Msg, "GUILD_STATUS_CHANGE", guild["type"].integer() + 1);
    // The open guild screens follow the news once the player has read it.
    GuildStatusChanged change{guild["type"].integer(), guild["guild_name"].text()};
    app().showAlert({.text = formatText(tmpl, {guild["guild_name"]}),
                     .callback = [this, change](bool) { dispatch(change); },
                     .btnClose = {.hidden = true}});
  }
  auto& society = app().sharedProxy<AssociationProxy>();
  if (news["rob"].present()) society.writeLog(news["rob"]);
  society.readLog();
  for (const Value& order : news["orders"].items()) addPayOrder(order);
  if (news["mails"].truthy()) {
    role().events().dispatch(TipsEvent{{{"bOk", 1}, {"idx", kMailBadge}}});
    dispatch(MailArrived{});
  }
  dispatch(HeartbeatRead{});
}

// The first sight of an id lists the order, even if it is already completed; a later sight with
// `completed` 1 moves it to `credited_` and hands it to the top-up service. An id in `credited_`
// is ignored from then on.
void HeartBeatProxy::addPayOrder(const Value& order) {
  const std::string id = order["orderid"].text();
  if (credited_.count(id)) return;
  ValueList& pending = orders_.mutableItems();
  auto same = std::find_if(pending.begin(), pending.end(),
                           [&](const Value& listed) { return listed["orderid"].text() == id; });
  if (same == pending.end()) {
    orders_.push(order);
  } else if (order["completed"].integer() == 1) {
    pending.erase(same);
    credited_.insert(id);
    app().sharedProxy<ChargeProxy>().handlerOrder(order);
  }
}

}  // namespace hm
