/*
 * Opens a popup by comparing the screen name with one branch after another, and builds the
 * dialog's arguments inside the branch that matches. The reward list and the rule text are drawn
 * from the role's data, while the profile dialogs work through a role proxy. The view returned is
 * the one the name asks for, even where a second view had to be opened first.
 */
#include "scene/PopupShots.h"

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
#include "tables/content/ContentTables.h"

namespace hm {

namespace {

constexpr int kShownHero = 3;

// What a day's quest might pay: every currency, with experience to close.
std::vector<GainedItemEntry> aDaysPay(const AppBase& app) {
  GainList gains(app.role().data());
  gains.currency(GainCurrency::Gold, 5000);
  gains.currency(GainCurrency::Stone, 50);
  gains.currency(GainCurrency::Prestige, 120);
  gains.currency(GainCurrency::Honor, 30);
  gains.currency(GainCurrency::Exp, 240);
  return gains.entries();
}

}  // namespace

ViewBase* showPopupScreen(AppBase& app, const std::string& screen) {
  if (screen == "GetItemsListView") {
    return app.showModal<GetItemsListView>({.items = aDaysPay(app)});
  }
  // The one dialog here that names its backdrop; the other showModal calls keep the default
  // options.
  if (screen == "GetHeroView") {
    return app.showModal<GetHeroView>({.id = kShownHero}, {.opacity = kDarkBackdrop});
  }
  if (screen == "DescView") {
    const auto& content = app.role().data().content;
    return app.showModal<DescView>(
        {.detail = content->rulePages().page(RulePageKind::Society).detail});
  }
  // The detail needs a widget as its sender, so a reward list is opened first and its close button
  // serves. Only the detail is returned; the list is not closed here.
  if (screen == "FloatDetailView") {
    ViewBase* rewards = app.showModal<GetItemsListView>({.items = aDaysPay(app)});
    Widget* held = rewards->widget("btnClose");
    return FloatDetailView::show(app, {.sender = held,
                                       .text = app.texts().tip("GOLD_DESC"),
                                       .picture = "images/ui/icon_gold.png"});
  }
  // A lambda, so that a proxy is created only once one of the three names below has matched.
  auto roles = [&app] { return app.createProxy<RoleProxy>(); };
  if (screen == "ChangeFrameView") return app.showModal<ChangeFrameView>({.proxy = roles()});
  if (screen == "ChangeHeadView") return app.showModal<ChangeHeadView>({.proxy = roles()});
  if (screen == "ChangeNameView") return app.showModal<ChangeNameView>({.proxy = roles()});
  return nullptr;
}

}  // namespace hm
