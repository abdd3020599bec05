// The activity list, each of its panels and the hub's gift screens, opened on the signed-in
// veteran against the realm, as a player would meet them. A panel is shown inside the list,
// with its activity chosen.
#include "app/frame/AppBase.h"
#include "app/models/Config.h"
#include "app/views/activity/ActivityView.h"
#include "app/views/activity/ActivityViewBase.h"
#include "scene/ShotRegistry.h"
#include "scene/shots/RealmShots.h"

namespace hm {

namespace {

// The list with the activity whose panel is `view` chosen.
ViewBase* listWith(AppBase& app, std::string_view view) {
  std::string id;
  for (const ActivityConfig& row : app.config().getActivity()) {
    if (row.view == view) id = row.id;
  }
  return shots::openOnRealm(app, "ActivityView", Value{{"id", id}});
}

}  // namespace

// A panel's picture is the list with its activity chosen.
#define HM_ACTIVITY_PANEL_SHOT(Panel)                                                       \
  static const bool HM_SHOT_JOIN(kRegisteredPanelShot, __LINE__) = ::hm::ShotRegistry::add( \
      "activity/" #Panel, [](AppBase& app) -> ViewBase* { return listWith(app, #Panel); })

HM_REGISTER_SHOT(ActivityView,
                 [](AppBase& app) { return shots::openOnRealm(app, "ActivityView"); });
HM_ACTIVITY_PANEL_SHOT(ActivityDailyChargeView);
HM_ACTIVITY_PANEL_SHOT(ActivityLimitChargeView);
HM_ACTIVITY_PANEL_SHOT(ActivityTotalChargeView);
HM_ACTIVITY_PANEL_SHOT(ActivityTotalConsumeView);
HM_ACTIVITY_PANEL_SHOT(ActivityLevelView);
HM_ACTIVITY_PANEL_SHOT(ActivityPowerRewardView);
HM_ACTIVITY_PANEL_SHOT(ActivityTowerRewardView);
HM_ACTIVITY_PANEL_SHOT(ActivityLoginRewardView);
HM_ACTIVITY_PANEL_SHOT(ActivityDayLoginView);
HM_ACTIVITY_PANEL_SHOT(ActivityLotteryGoldView);
HM_ACTIVITY_PANEL_SHOT(ActivityLotteryStoneView);
HM_ACTIVITY_PANEL_SHOT(ActivityExchangeView);
HM_ACTIVITY_PANEL_SHOT(ActivitySmashingEggsView);
HM_ACTIVITY_PANEL_SHOT(ActivityEquipShopView);
HM_ACTIVITY_PANEL_SHOT(ActivityFirstChargeDetailView);
HM_ACTIVITY_PANEL_SHOT(ActivityArenaView);
HM_ACTIVITY_PANEL_SHOT(ActivityBetaView);
HM_ACTIVITY_PANEL_SHOT(ActivityCommonView);
HM_ACTIVITY_PANEL_SHOT(ActivityDailyLoginView);
HM_ACTIVITY_PANEL_SHOT(ActivityDoubleView);
HM_ACTIVITY_PANEL_SHOT(ActivityInnDiscountView);
HM_ACTIVITY_PANEL_SHOT(ActivityQuestDailyView);
HM_ACTIVITY_PANEL_SHOT(ActivityPowerView);
HM_ACTIVITY_PANEL_SHOT(ActivitySignView);
HM_ACTIVITY_PANEL_SHOT(ActivityTowerView);

// No activity names the placeholder panel, so its picture shows it in the list's detail frame
// in place of the first activity's panel.
static const bool kRegisteredPlaceholderShot =
    ::hm::ShotRegistry::add("activity/ActivityChargeView", [](AppBase& app) -> ViewBase* {
      ViewBase* list = shots::openOnRealm(app, "ActivityView");
      auto* activities = dynamic_cast<ActivityView*>(list);
      if (!activities) return list;
      if (ActivityViewBase* shown = activities->panel()) shown->removeFromParent();
      activities->addChild(app.createView("activity/ActivityChargeView"), ActivityView::kPanelZ);
      return list;
    });

HM_REGISTER_SHOT(ActivityFirstChargeView,
                 [](AppBase& app) { return shots::openOnRealm(app, "ActivityFirstChargeView"); });
HM_REGISTER_SHOT(ActivityLoginSignView,
                 [](AppBase& app) { return shots::openOnRealm(app, "ActivityLoginSignView"); });
HM_REGISTER_SHOT(ActivityChargeHeroView,
                 [](AppBase& app) { return shots::openOnRealm(app, "ActivityChargeHeroView"); });
HM_REGISTER_SHOT(ActivityFiveStarsView,
                 [](AppBase& app) { return shots::openOnRealm(app, "ActivityFiveStarsView"); });

}  // namespace hm
