// The hero and inventory screens, each opened as a player reaches it, on the signed-in
// veteran's heroes, pieces and items.
#include "app/frame/AppBase.h"
#include "app/frame/ViewBase.h"
#include "app/models/GainList.h"
#include "app/models/Hero.h"
#include "app/models/Item.h"
#include "app/models/Role.h"
#include "app/proxys/heroes/HeroProxy.h"
#include "app/proxys/heroes/InnProxy.h"
#include "app/proxys/inventory/ItemProxy.h"
#include "app/views/heroes/CastleTroopView.h"
#include "app/views/heroes/HeroSkinView.h"
#include "app/views/heroes/HeroUpgradeView.h"
#include "app/views/heroes/InnGetItemView.h"
#include "app/views/heroes/TroopView.h"
#include "app/views/inventory/ItemQuantityPopups.h"
#include "scene/ShotRegistry.h"
#include "tables/content/ContentTables.h"

namespace hm {

HM_REGISTER_SHOT(HerosView, [](AppBase& app) -> ViewBase* {
  return app.showModal("HerosView", {{"type", 1}});
});

namespace {
// The first stack the veteran holds, as the bag would hand it to its popups.
int firstStack(const AppBase& app) {
  const auto& items = app.role().getItems();
  return items.empty() ? 0 : items.front().getId();
}
}  // namespace

HM_REGISTER_SHOT(InnView, [](AppBase& app) -> ViewBase* {
  return app.showModal("InnView", Value::record());
});

HM_REGISTER_SHOT(HeroLevelUpView, [](AppBase& app) -> ViewBase* {
  const auto& heroes = app.role().getHeros();
  if (heroes.empty()) return nullptr;
  // A star more than the hero has, so that the popup shows what it changed.
  Hero& hero = *heroes.front();
  hero.attributeDiffer();
  hero.mutableRecord().set("star", hero.getStar() + 1);
  hero.attributeDiffer();
  ViewBase* popup =
      app.showModal("HeroLevelUpView", {{"type", 1}, {"hero_id", heroes.front()->getHeroId()}});
  // The popup has read the hero; the hero itself goes back as it was for the screens after.
  hero.mutableRecord().set("star", hero.getStar() - 1);
  hero.attributeDiffer();
  return popup;
});

// A ten-draw's page: gold, a few goods and emblems, a crystal, pictured once every gain has
// faded in and the buttons are back.
HM_REGISTER_SHOT(
    InnGetItemView,
    [](AppBase& app) -> ViewBase* {
      GainList gains(app.role().data());
      gains.currency(GainCurrency::Gold, 2000);
      for (int item : {1001, 2001, 2003, 1011, 1022, 1033, 4007, 5021, 3}) gains.item(item, 2, 0);
      Value result = Value::record();
      gains.writeInto(result);
      auto* view = app.showModal<InnGetItemView>({.result = result,
                                                  .proxy = app.createProxy<InnProxy>(),
                                                  .clickCatalog = 1,
                                                  .clickTimes = 10},
                                                 {.opacity = Backdrop{204, true, Color::black()}});
      return view;
    },
    ShotTiming{.seconds = 5});

HM_REGISTER_SHOT(TroopView, [](AppBase& app) -> ViewBase* {
  return app.showModal<TroopView>({.troopIdx = 1});
});

HM_REGISTER_SHOT(HeroUpgradeView, [](AppBase& app) -> ViewBase* {
  const auto& heroes = app.role().getHeros();
  if (heroes.empty()) return nullptr;
  return app.showModal<HeroUpgradeView>(
      {.proxy = app.createProxy<HeroProxy>(), .heroId = heroes.back()->getHeroId()});
});

// The hero that has a skin, on its picker.
HM_REGISTER_SHOT(HeroSkinView, [](AppBase& app) -> ViewBase* {
  return app.showModal<HeroSkinView>({.heroId = 3, .proxy = app.createProxy<HeroProxy>()});
});

HM_REGISTER_SHOT(MeltingView, [](AppBase& app) -> ViewBase* {
  return app.showModal("MeltingView", Value::record());
});

// The guide of a soul crystal that challenge-map stages give.
HM_REGISTER_SHOT(GetItemPathView, [](AppBase& app) -> ViewBase* {
  return app.showModal("GetItemPathView", {{"item_id", 1}});
});

// A castle that takes three heroes of level 28 or lower from the front and middle rows.
HM_REGISTER_SHOT(CastleTroopView, [](AppBase& app) -> ViewBase* {
  return app.showModal<CastleTroopView>(
      {.castle = Value{{"id", 1}, {"number", 3}, {"condition", "1 28,4 1 2,3 1 2 3"}}});
});

HM_REGISTER_SHOT(StorageView,
                 [](AppBase& app) -> ViewBase* { return app.showModal("StorageView"); });

HM_REGISTER_SHOT(itemUseView, [](AppBase& app) -> ViewBase* {
  return app.showModal<itemUseView>(
      {.proxy = app.createProxy<ItemProxy>(), .itemId = firstStack(app)});
});

HM_REGISTER_SHOT(ItemSellView, [](AppBase& app) -> ViewBase* {
  return app.showModal<ItemSellView>(
      {.proxy = app.createProxy<ItemProxy>(), .itemId = firstStack(app)});
});

// The exchange panel's quantity popup over an offer of the veteran's first item, which the
// veteran could take twelve times.
HM_REGISTER_SHOT(ItemChangeView, [](AppBase& app) -> ViewBase* {
  const ItemRow* row = app.role().data().content->items().item(firstStack(app));
  if (!row) return nullptr;
  constexpr int64_t kTimes = 12;
  return app.showModal<ItemChangeView>({.itemId = row->id,
                                        .max = kTimes,
                                        .name = row->name,
                                        .desc = row->desc,
                                        .quality = row->class_});
});

}  // namespace hm
