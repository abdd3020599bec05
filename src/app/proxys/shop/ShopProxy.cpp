/*
 * Sends the shop commands and passes their results to the screens. The regular shop's list is kept
 * on the role, filled by getInfo or by opening a shop on the map, while the other shops' lists
 * travel only in their event. Purchases show their rewards in a popup and then dispatch. A failed
 * list load shows the refusal and dispatches its own event.
 */
#include "app/proxys/shop/ShopProxy.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/models/MapData.h"
#include "app/models/Role.h"

namespace hm {

HM_REGISTER_SERVICE(ShopProxy);

void ShopProxy::getInfo() {
  call(
      "shop.getInfo", Value::record(),
      [this](const Reply& reply) {
        // A reply without a result keeps the list already stored, but the event still goes out
        // with that empty result.
        if (reply.retval().present()) role().setShop(reply.retval()["list"]);
        dispatch(ShopGetInfoSuccess{reply.retval()});
      },
      [this](const CallFailure& failure) { loadFailed(failure); });
}

void ShopProxy::loadFailed(const CallFailure& failure) {
  showRefusal(failure);
  dispatch(ShopLoadFailed{});
}

// The reward popup opens before the event, so a dialog that closes on it closes beneath.
void ShopProxy::buy(int64_t shopId) {
  call("shop.buy", {{"id", shopId}}, [this](const Reply& reply) {
    app().showModal("GetItemsListView", reply.retval());
    dispatch(ShopItemBuySuccess{reply.retval()});
  });
}

void ShopProxy::buy_other_shop(int64_t shopId, int shop, Node* sender) {
  call("shop.buy_other_shop", {{"id", shopId}, {"type", shop}},
       [this](const Reply& reply) {
         app().showModal("GetItemsListView", reply.retval());
         // The same event as for buy, so a listener cannot tell the two purchases apart by its
         // type.
         dispatch(ShopItemBuySuccess{reply.retval()});
       },
       {.sender = sender});
}

void ShopProxy::getOtherShop(int shop) {
  call(
      "shop.getOtherShop", {{"type", shop}},
      [this](const Reply& reply) { dispatch(ShopOtherSuccess{reply.retval()}); },
      [this](const CallFailure& failure) { loadFailed(failure); });
}

void ShopProxy::open_shop(int catalog, int64_t mapid) {
  call("shop.open_shop", {{"catalog", catalog}, {"mapid", mapid}}, [this](const Reply& reply) {
    const Value& retval = reply.retval();
    // Replaces the same list that getInfo fills, so the role holds one shop at a time.
    role().setShop(retval["list"]);
    if (MapData* region = role().getMapByCatalog(static_cast<int>(retval["catalog"].integer()))) {
      // This reply names the point "mapid". If the role does not hold the region or the point,
      // only the marking is skipped; the list is stored and the event sent regardless.
      if (MapItemData* point = region->getItemById(static_cast<int>(retval["mapid"].integer()))) {
        point->mutableRecord().set("open", 1);
      }
    }
    dispatch(ShopOpenSuccess{retval});
  });
}

void ShopProxy::twisted(int times, Node* sender) {
  call("shop.equip_twisted", {{"times", times}},
       [this](const Reply& reply) {
         const Value& retval = reply.retval();
         // The stored count changes only if the reply brings one, and does so before the event.
         if (retval.has("equip_twisted")) {
           role().mutableRecord().set("equip_twisted", retval["equip_twisted"].integer());
         }
         dispatch(TwistedSuccess{retval});
       },
       {.sender = sender});
}

void ShopProxy::refresh_shop(int shop, Node* sender) {
  call("shop.refresh_shop", {{"index", shop}},
       [this](const Reply& reply) {
         const Value& retval = reply.retval();
         // Without a result neither the stored refresh times nor the screen is touched: no event
         // goes out, so a listener must not count on one after each call.
         if (!retval.present()) return;
         // Kept as text, unlike the integer counts written elsewhere here.
         role().mutableRecord().set("shop_refresh_times", retval["shop_refresh_times"].text());
         dispatch(ShopListRefreshSuccess{retval});
       },
       {.sender = sender});
}

void ShopProxy::buy_equip(int64_t id, Node* sender) {
  call("shop.buy_equip", {{"id", id}},
       [this](const Reply& reply) {
         // As in refresh_shop, an answer without a result ends silently, with neither popup nor
         // event.
         if (!reply.retval().present()) return;
         app().showModal("GetItemsListView", reply.retval());
         dispatch(ShopEquipBuySuccess{reply.retval()});
       },
       {.sender = sender});
}

}  // namespace hm
