/*
 * Leads the player from rating the app to claiming one of the heroes, with the buttons set from a
 * single rating record. A touch goes to the market or to the check according to that record; the
 * service's replies write the new state into it and call show(). busy_ blocks another market visit
 * or check while a click is being acknowledged, and ticking_ keeps the acknowledgement to one
 * timer at a time.
 */
#include "app/views/activity/ActivityFiveStarsView.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/frame/TextTables.h"
#include "app/models/Config.h"
#include "app/models/GameData.h"
#include "app/models/Role.h"
#include "app/proxys/activity/ActivityRewardProxy.h"
#include "app/views/activity/CheckView.h"
#include "app/views/activity/HeroFigure.h"
#include "engine/ui/Button.h"

namespace hm {

HM_REGISTER_SCREEN(ActivityFiveStarsView);

namespace {
constexpr double kAcknowledgeSeconds = 1;
}  // namespace

void ActivityFiveStarsView::onCreate() {
  createUILayer("activity/activityFiveStarsView");
  initTopPanel();
  proxy_ = app().createProxy<ActivityRewardProxy>(true);
  const Value& heroes = config().getData()["activity_five_stars"];
  for (int i = 1; i <= kHeroes; ++i) {
    Widget* panel = widget("itemPnl" + std::to_string(i));
    panel->setTag(i);
    // Panels count from 1 and the configured heroes from 0: panel 2 shows heroes[1] and claims
    // with the number 2.
    const auto hero = heroFacts(role().data(), static_cast<int>(heroes[i - 1].integer()));
    if (hero) HeroFigure::show(*panel->find<Widget>("pnl_heroSkeleton"), hero->skin, false);
    onTap(*panel->find<Widget>("btnGo"), [this] {
      if (rating()["data"].integer() == 0) {
        goToMarket();
      } else {
        check();
      }
    });
    onTap(*panel->find<Widget>("btnGet"), [this, i] { proxy_->activity_five_stars(i); });
  }
  onTap("btnZan", [this] { goToMarket(); });
  listen(proxy_, [this](const FiveStarsClickSuccess&) {
    // The record moves to 1 only after the delay, and busy_ is held until then. A second success
    // within that time is dropped, so the timer is not started twice.
    if (ticking_) return;
    ticking_ = true;
    after(kAcknowledgeSeconds, [this] {
      ticking_ = false;
      ratingRecord().set("data", 1);
      show();
      busy_ = false;
    });
  });
  listen(proxy_, [this](const FiveStarsClickFailed&) { busy_ = false; });
  listen(proxy_, [this](const FiveStarsCheckSuccess& e) {
    if (!e.retval.has("data")) return;
    ratingRecord().set("data", e.retval["data"].integer());
    if (e.retval["data"].integer() == 0) app().showTips(texts().tip("FIVE_STARS_CHECK_FAILURE"));
    show();
  });
  listen(proxy_, [this](const FiveStarsRewardSuccess&) {
    ratingRecord().set("sort", 1);
    show();
  });
}

void ActivityFiveStarsView::update(const Value& /*data*/) {
  show();
}

const Value& ActivityFiveStarsView::rating() const {
  const Value* held = role().getActivityRewardByCatalog(static_cast<int>(RewardCatalog::FiveStars));
  return held ? *held : local_;
}

// Until the role holds a record, reads and writes both go to local_, so the steps still advance on
// this screen.
Value& ActivityFiveStarsView::ratingRecord() {
  Value* held = role().getActivityRewardByCatalog(static_cast<int>(RewardCatalog::FiveStars));
  return held ? *held : local_;
}

void ActivityFiveStarsView::show() {
  const int64_t data = rating()["data"].integer();
  const bool unclaimed = rating()["sort"].integer() == 0;
  for (int i = 1; i <= kHeroes; ++i) {
    Widget* panel = widget("itemPnl" + std::to_string(i));
    auto* go = panel->find<Button>("btnGo");
    go->setVisible(data == 0 || data == 1);
    go->setTitle(texts().tip(data == 0 ? "FIVE_STARS_BTN_GO" : "FIVE_STARS_BTN_GO1"));
    // A data value of 2 with sort 0 shows the claim buttons; with sort 1 they are hidden as well.
    panel->find<Widget>("btnGet")->setVisible(data != 0 && data != 1 && unclaimed);
  }
  widget("btnZan")->setVisible(data == 0);
}

void ActivityFiveStarsView::goToMarket() {
  if (busy_) return;
  if (proxy_->activity_five_stars_click()) {
    busy_ = true;
    return;
  }
  // Where the platform opens no app market (the desktop build), the touch says so instead of
  // doing nothing.
  app().showTips(texts().tip("FIVE_STARS_NO_MARKET"));
}

void ActivityFiveStarsView::check() {
  if (busy_) return;
  // The callback holds the service and not this screen, so the result can be sent even if the
  // screen has closed meanwhile.
  app().showModal<CheckView>(
      {.callback = [proxy = proxy_](bool ran) { proxy->activity_five_stars_check(ran ? 1 : 0); }});
}

}  // namespace hm
