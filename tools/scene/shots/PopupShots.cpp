// The shared popups and the profile dialogs, each opened with what it would show in play,
// taken from the signed-in veteran and the tables.
#include "app/frame/AppBase.h"
#include "app/models/GainList.h"
#include "app/models/Role.h"
#include "app/proxys/login/RoleProxy.h"
#include "app/views/common/DescView.h"
#include "app/views/common/FloatDetailView.h"
#include "app/views/common/GetHeroView.h"
#include "app/views/common/GetItemsListView.h"
#include "app/views/profile/ChangeFrameView.h"
#include "app/views/profile/ChangeHeadView.h"
#include "app/views/profile/ChangeNameView.h"
#include "engine/ui/Widget.h"
#include "scene/ShotRegistry.h"
#include "tables/content/ContentTables.h"

namespace hm {

namespace {

// Opens reward, hero, text and profile popups on content from the tables and the signed-in role.
// The reward list from aDaysPay serves two shots: on its own, and as the popup that the floating
// detail is attached to. The profile dialogs need only a newly created RoleProxy.
constexpr int kShownHero = 3;

// What a day's quest might pay: every currency, with experience to close.
std::vector<GainedItemEntry> aDaysPay(const AppBase& app) {
  // The list is built with the game data and hands back its entries in the form the popup's items
  // parameter takes, with no reply record in between.
  GainList gains(app.role().data());
  gains.currency(GainCurrency::Gold, 5000);
  gains.currency(GainCurrency::Stone, 50);
  gains.currency(GainCurrency::Prestige, 120);
  gains.currency(GainCurrency::Honor, 30);
  gains.currency(GainCurrency::Exp, 240);
  return gains.entries();
}

}  // namespace

HM_REGISTER_SHOT(GetItemsListView, [](AppBase& app) -> ViewBase* {
  return app.showModal<GetItemsListView>({.items = aDaysPay(app)});
});

HM_REGISTER_SHOT(GetHeroView, [](AppBase& app) -> ViewBase* {
  return app.showModal<GetHeroView>({.id = kShownHero}, {.opacity = kDarkBackdrop});
});

HM_REGISTER_SHOT(DescView, [](AppBase& app) -> ViewBase* {
  const auto& content = app.role().data().content;
  // The text shown is the detail of the Society rule page, so it follows the tables.
  return app.showModal<DescView>(
      {.detail = content->rulePages().page(RulePageKind::Society).detail});
});

HM_REGISTER_SHOT(FloatDetailView, [](AppBase& app) -> ViewBase* {
  // The reward popup must open first, because the floating detail needs one of its widgets as
  // sender. The shot returns what show gives back, not this popup.
  ViewBase* rewards = app.showModal<GetItemsListView>({.items = aDaysPay(app)});
  Widget* held = rewards->widget("btnClose");
  return FloatDetailView::show(
      app,
      {.sender = held, .text = app.texts().tip("GOLD_DESC"), .picture = "images/ui/icon_gold.png"});
});

HM_REGISTER_SHOT(ChangeFrameView, [](AppBase& app) -> ViewBase* {
  return app.showModal<ChangeFrameView>({.proxy = app.createProxy<RoleProxy>()});
});

HM_REGISTER_SHOT(ChangeHeadView, [](AppBase& app) -> ViewBase* {
  return app.showModal<ChangeHeadView>({.proxy = app.createProxy<RoleProxy>()});
});

HM_REGISTER_SHOT(ChangeNameView, [](AppBase& app) -> ViewBase* {
  return app.showModal<ChangeNameView>({.proxy = app.createProxy<RoleProxy>()});
});

}  // namespace hm
