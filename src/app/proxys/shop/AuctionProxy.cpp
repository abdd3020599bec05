/*
 * Carries the auction house's requests and hands each result on in an event; the only state kept
 * is the stored list request and the mark of a running refresh. Failed loads of either list share
 * one path, which shows the refusal and then dispatches the failure event. A refresh stays quiet
 * on failure, and a refused purchase loads the stored page again.
 */
#include "app/proxys/shop/AuctionProxy.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"

namespace hm {

HM_REGISTER_SERVICE(AuctionProxy);

void AuctionProxy::getInfo() {
  call(
      "auction.getInfo", Value::record(),
      [this](const Reply& reply) { dispatch(AuctionGetInfoSuccess{reply.retval()}); },
      [this](const CallFailure& failure) { loadFailed(failure); });
}

void AuctionProxy::getList(int64_t reqLevel, int64_t listPage, int type) {
  call(
      "auction.getList", {{"req_level", reqLevel}, {"page", listPage}, {"type", type}},
      [this](const Reply& reply) { dispatch(AuctionGetListSuccess{reply.retval()}); },
      [this](const CallFailure& failure) { loadFailed(failure); });
}

void AuctionProxy::refresh() {
  if (refreshing_) return;
  refreshing_ = true;
  call(
      "auction.getList", {{"req_level", equip_level_}, {"page", page}, {"type", select_type_}},
      [this](const Reply& reply) {
        // Cleared on success and on failure alike, since a mark left standing would stop later
        // refreshes at the first line. It is cleared before the event, so a listener may start the
        // next one.
        refreshing_ = false;
        dispatch(AuctionListRefreshed{reply.retval()});
      },
      [this](const CallFailure&) { refreshing_ = false; }, {.silent = true, .loading = false});
}

void AuctionProxy::loadFailed(const CallFailure& failure) {
  showRefusal(failure);
  dispatch(AuctionLoadFailed{});
}

// A refused purchase (a listing sold or withdrawn meanwhile) shows why and reloads the page.
void AuctionProxy::buy(int64_t id) {
  call(
      "auction.buy", {{"id", id}},
      [this](const Reply& reply) { dispatch(AuctionBuySuccess{reply.retval()}); },
      [this](const CallFailure& failure) {
        const std::string msg = failure.msg();
        // Without a message the code itself is shown: code 12 gives "12 ".
        app().showTips(!msg.empty() ? msg : std::to_string(failure.code()) + " ");
        reload();
      });
}

void AuctionProxy::sell(int64_t equipGuid, double price) {
  call("auction.sell", {{"id", equipGuid}, {"price", price}},
       [this](const Reply& reply) { dispatch(AuctionSellSuccess{reply.retval()}); });
}

void AuctionProxy::cancel(int64_t id) {
  call("auction.cancel", {{"id", id}},
       [this](const Reply& reply) { dispatch(AuctionCancelSuccess{reply.retval()}); });
}

}  // namespace hm
