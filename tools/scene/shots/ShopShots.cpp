// The shops, top-up and activity screens, each opened on the signed-in veteran against the
// realm, as a player would meet them.
#include "app/frame/AppBase.h"
#include "app/proxys/shop/ShopProxy.h"
#include "app/views/shop/ItemBuyView.h"
#include "scene/ShotRegistry.h"
#include "scene/shots/RealmShots.h"

namespace hm {

HM_REGISTER_SHOT(ShopView,
                 [](AppBase& app) -> ViewBase* { return shots::openOnRealm(app, "ShopView"); });

HM_REGISTER_SHOT(ChargeView,
                 [](AppBase& app) -> ViewBase* { return shots::openOnRealm(app, "ChargeView"); });

// A good of the general shop: ten strengthening stones for gold.
HM_REGISTER_SHOT(ItemBuyView, [](AppBase& app) -> ViewBase* {
  shots::useRealm(app);
  const Value good{{"shop_id", 1}, {"type", 1},          {"item_id", 2001},
                   {"amount", 10}, {"sell", "3 1 6000"}, {"buy", 0}};
  return ItemBuyView::open(app, app.createProxy<ShopProxy>(), good, 2);
});

HM_REGISTER_SHOT(MonthSignedView, [](AppBase& app) -> ViewBase* {
  return shots::openOnRealm(app, "MonthSignedView");
});

HM_REGISTER_SHOT(buyGoldView,
                 [](AppBase& app) -> ViewBase* { return shots::openOnRealm(app, "buyGoldView"); });

HM_REGISTER_SHOT(buyStaminaView, [](AppBase& app) -> ViewBase* {
  return shots::openOnRealm(app, "buyStaminaView");
});

HM_REGISTER_SHOT(CdkeyView,
                 [](AppBase& app) -> ViewBase* { return shots::openOnRealm(app, "CdkeyView"); });

// A calendar day's reward: a stack of strengthening stones, which the veteran holds too.
HM_REGISTER_SHOT(MonthTipsView, [](AppBase& app) -> ViewBase* {
  return shots::openOnRealm(app, "MonthTipsView", Value{{"type", 1}, {"item_id", 2001}});
});

// The map shop of the second region, as its shop point opens it.
HM_REGISTER_SHOT(MapShopView, [](AppBase& app) -> ViewBase* {
  return shots::openOnRealm(app, "MapShopView", Value{{"catalog", 2}});
});

HM_REGISTER_SHOT(StoneShopView, [](AppBase& app) -> ViewBase* {
  return shots::openOnRealm(app, "StoneShopView");
});

HM_REGISTER_SHOT(EquipShopView, [](AppBase& app) -> ViewBase* {
  return shots::openOnRealm(app, "EquipShopView");
});

// No screen of the game opens the mystery offer; this is how it would look with one.
HM_REGISTER_SHOT(MysteryShopView, [](AppBase& app) -> ViewBase* {
  const Value offer{{"type", 3}, {"item_id", 1}, {"amount", 50000}, {"sell", "3 2 88"}, {"buy", 0}};
  return shots::openOnRealm(app, "MysteryShopView", Value{{"obj", offer}});
});

}  // namespace hm
