// The hero and inventory screens, each opened as a player reaches it, on the signed-in
// veteran's heroes, pieces and items.
#include "app/frame/AppBase.h"
#include "app/frame/ViewBase.h"
#include "app/models/Hero.h"
#include "app/models/Item.h"
#include "app/models/Role.h"
#include "app/proxys/inventory/ItemProxy.h"
#include "app/views/inventory/ItemQuantityPopups.h"
#include "scene/ShotRegistry.h"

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
  heroes.front()->attributeDiffer();
  return app.showModal("HeroLevelUpView", {{"type", 1}, {"hero_id", heroes.front()->getHeroId()}});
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

}  // namespace hm
