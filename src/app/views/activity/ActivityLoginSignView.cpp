/*
 * Lists the sign-in gifts, with a claim button on the one day that is due. update() loads the
 * days, and show() reads the claim record into claimed_ and open_, which fillRow() compares with
 * each day; a successful claim calls show() again. Both fields must be set before the table
 * reloads, since the rows are drawn from them.
 */
#include "app/views/activity/ActivityLoginSignView.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/frame/TextTables.h"
#include "app/models/Config.h"
#include "app/models/GameData.h"
#include "app/models/RewardEntry.h"
#include "app/models/Role.h"
#include "app/proxys/activity/ActivityRewardProxy.h"
#include "app/views/activity/ActivityRows.h"
#include "app/views/activity/RewardSlots.h"
#include "engine/ui/Button.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "tables/content/ContentTables.h"

namespace hm {

HM_REGISTER_SCREEN(ActivityLoginSignView);

namespace {
constexpr int kSlots = 4;
}  // namespace

void ActivityLoginSignView::onCreate() {
  createUILayer("activity/activityLoginSignView");
  initTopPanel();
  proxy_ = app().createProxy<ActivityRewardProxy>();
  listen(proxy_, [this](const LoginRewardSuccess&) { show(); });
  table_ = ActivityRows::bind(
      *this, "svItems", [this] { return days_.size(); },
      [this](Widget& row, size_t i) { fillRow(row, i); });
}

void ActivityLoginSignView::update(const Value& /*data*/) {
  days_ = role().data().content->rewards().track(RewardTrack::SevenDayLogin);
  show();
}

void ActivityLoginSignView::show() {
  const Value* record =
      role().getActivityRewardByCatalog(static_cast<int>(RewardCatalog::Login7Day));
  claimed_ = record ? (*record)["sort"].integer() : 0;
  // A missing record gives 0 claimed days above and a stamp of 0 here.
  open_ = config().clock().newDaySince(record ? (*record)["stamp"].integer() : 0);
  table_->reload(true);
  widget<Text>("lblDay")->setText(texts().formatMsg("ACTIVITY_SIGN_TEXT2", {claimed_}));
}

void ActivityLoginSignView::fillRow(Widget& row, size_t index) {
  const RewardTierRow& day = *days_[index];
  row.find<Text>("lblDay")->setText(
      texts().formatMsg("ACTIVITY_SIGN_TEXT1", {static_cast<int64_t>(index) + 1}));
  const bool claimed = day.sort <= claimed_;
  auto* get = row.find<Button>("btnGet");
  row.find<Widget>("imgOk")->setVisible(claimed);
  // With 3 days claimed, days 1 to 3 show the tick, day 4 shows the button if a new day has begun
  // since the record's stamp, and later days show neither.
  get->setVisible(!claimed && day.sort == claimed_ + 1 && open_);
  get->onTap([this, get] { proxy_->login_reward(get); });
  RewardSlots::fill(*this, row, config().itemStrToList(day.reward), kSlots);
}

}  // namespace hm
