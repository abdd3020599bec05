/*
 * Shows the first top-up gift with a top-up button or a claim button, depending on the role's
 * payment list and claim record. update() derives both buttons from that state and ignores its
 * argument, so the payment handler can call it with an empty value to redraw the open screen.
 */
#include "app/views/activity/ActivityFirstChargeView.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/models/Config.h"
#include "app/models/GameData.h"
#include "app/models/RewardEntry.h"
#include "app/models/Role.h"
#include "app/proxys/activity/ActivityRewardProxy.h"
#include "app/proxys/shop/ChargeProxy.h"
#include "app/views/activity/RewardSlots.h"
#include "tables/content/ContentTables.h"

namespace hm {

HM_REGISTER_SCREEN(ActivityFirstChargeView);

namespace {
constexpr int kSlots = 4;
}  // namespace

void ActivityFirstChargeView::onCreate() {
  createUILayer("activity/activityFirstChargeView");
  onTap("btnClose", [this] { close(); });
  proxy_ = app().createProxy<ActivityRewardProxy>(true);
  charge_ = app().createProxy<ChargeProxy>(true);
  listen(proxy_, [this](const FirstRewardSuccess&) {
    widget("btn_charge")->setVisible(false);
    widget("btn_get")->setVisible(false);
    close();
  });
  listen(charge_, [this](const PaySuccess&) {
    // Marks the role as having paid, so that the update() below offers the claim at once; a list
    // that already has entries is left alone.
    if (role().attached("pay_list").empty()) role().attach("pay_list", Value::list({Value(1)}));
    update({});
  });
  onTap("btn_charge", [this] { app().showModal("ChargeView"); });
  onTap("btn_get", [this] { proxy_->first_charge(); });
}

void ActivityFirstChargeView::update(const Value& /*data*/) {
  const auto tiers = role().data().content->rewards().track(RewardTrack::FirstTopUp);
  const bool paid = !role().attached("pay_list").empty();
  const Value* record =
      role().getActivityRewardByCatalog(static_cast<int>(RewardCatalog::FirstCharge));
  // A missing record counts as unclaimed. Once the gift is paid for and claimed, neither button is
  // shown.
  const bool claimed = record && (*record)["sort"].integer() != 0;
  widget("btn_charge")->setVisible(!paid);
  widget("btn_get")->setVisible(paid && !claimed);
  RewardSlots::fill(
      *this, *widget("activityPanel"),
      tiers.empty() ? std::vector<RewardEntry>{} : config().itemStrToList(tiers.front()->reward),
      kSlots);
}

}  // namespace hm
