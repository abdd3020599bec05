/*
 * Builds a list of reward tiers from a member's content table, marks each as claimed or not from
 * the player's record, and draws them with progress and buttons. The spec row chooses the member,
 * how claims are recorded and which event triggers a redraw. show() is the single way to refresh:
 * it runs at the end of update, after a claim event and, for top-up members, after a payment.
 * Claiming changes nothing locally, so the panel waits for the service's event. The day-login
 * member has no table and takes its own path through onCreate and show.
 */
#include "app/views/activity/ActivityTrackView.h"

#include <algorithm>

#include "app/frame/AppBase.h"
#include "app/models/Config.h"
#include "app/models/GameData.h"
#include "app/models/RewardEntry.h"
#include "app/models/Role.h"
#include "app/proxys/shop/ChargeProxy.h"
#include "app/views/activity/ActivityRows.h"
#include "app/views/activity/PanelRegistry.h"
#include "app/views/common/ItemIcon.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "tables/content/ContentTables.h"

namespace hm {

namespace {

constexpr int64_t kDiamondsPerUnit = 10;  // top-up sums are kept in tens of diamonds
// Added to the place of a claimed tier so that it sorts behind the unclaimed ones while both
// groups keep table order. With five rows and the second claimed, its order is 10001 and the
// others keep 1, 3, 4 and 5. This holds while a member has fewer than 10000 rows.
constexpr int kClaimedOrder = 9999;
// Length of the all-zero flag string used when there is no record. Tiers beyond it read as
// unclaimed too, because collectTiers checks the length first.
constexpr size_t kNoRecordFlags = 20;
using M = ActivityTrackView::Member;
using C = RewardCatalog;

}  // namespace

// One instance per event type lets a spec row name its claim event through a plain member pointer.
// It listens on proxy_, which must be set before the call.
template <class Event>
void ActivityTrackView::redrawOn() {
  listen(proxy_, [this](const Event&) { show(); });
}

// The two booleans are `flags` and `topUp`, in that order. DayLogin's `flags` value is never read,
// since that member collects no tiers.
const ActivityTrackView::Spec ActivityTrackView::kSpecs[] = {
    {"activity/ActivityDailyChargeView", M::DailyCharge, C::DailyCharge, true, true,
     &ActivityTrackView::redrawOn<DailyChargeRewardSuccess>},
    {"activity/ActivityLimitChargeView", M::LimitCharge, C::LimitCharge, true, true,
     &ActivityTrackView::redrawOn<LimitChargeRewardSuccess>},
    {"activity/ActivityTotalChargeView", M::TotalCharge, C::TotalCharge, false, true,
     &ActivityTrackView::redrawOn<ChargeRewardSuccess>},
    {"activity/ActivityTotalConsumeView", M::TotalConsume, C::TotalSpend, false, false,
     &ActivityTrackView::redrawOn<ConsumeRewardSuccess>},
    {"activity/ActivityLevelView", M::Level, C::Level, true, false,
     &ActivityTrackView::redrawOn<LevelRewardSuccess>},
    {"activity/ActivityPowerRewardView", M::PowerReward, C::Power, true, false,
     &ActivityTrackView::redrawOn<PowerRewardSuccess>},
    {"activity/ActivityTowerRewardView", M::TowerReward, C::Tower, true, false,
     &ActivityTrackView::redrawOn<TowerRewardSuccess>},
    {"activity/ActivityLoginRewardView", M::LoginReward, C::ContinuityLogin, false, false,
     &ActivityTrackView::redrawOn<ContinuityLoginRewardSuccess>},
    {"activity/ActivityDayLoginView", M::DayLogin, C::DayLogin, false, false,
     &ActivityTrackView::redrawOn<DayLoginRewardSuccess>},
};

namespace {
[[maybe_unused]] const bool kRegistered = PanelRegistry<ActivityTrackView>::addAll();
}  // namespace

void ActivityTrackView::onCreate() {
  switch (spec_.member) {
    case M::LoginReward:
      createUILayer("activity/activityLoginRewardView");
      break;
    case M::DayLogin:
      createUILayer("activity/activityDayLoginView");
      break;
    default:
      createUILayer("activity/activityTotalChargeView");
      break;
  }
  // The day-login panel shows a single gift, so table_ stays null; show() must return before it
  // reaches the reload.
  if (spec_.member == M::DayLogin) {
    onTap("btnGet", [this] { proxy_->activity_day_login(widget("btnGet")); });
    return;
  }
  // tiers_ is still empty here. The rows appear once update calls show().
  table_ = ActivityRows::bind(
      *this, "svItems", [this] { return tiers_.size(); },
      [this](Widget& row, size_t i) { fillRow(row, i); });
}

void ActivityTrackView::update(const ActivityConfig& row) {
  ActivityViewBase::update(row);
  const bool login = spec_.member == M::LoginReward || spec_.member == M::DayLogin;
  fillHeader(row, login ? DateLine::Countdown : DateLine::RangeChecked);
  // The proxy has to exist before the spec's redrawOnClaim runs, because that call attaches a
  // listener to it.
  proxy_ = app().createProxy<ActivityRewardProxy>(true);
  (this->*spec_.redrawOnClaim)();
  if (spec_.topUp) {
    charge_ = app().createProxy<ChargeProxy>(true);
    // The answer to the getList call made by a row's btnGo; the charge screen opens when the list
    // arrives, not on the tap.
    listen(charge_, [this](const ChargeListGetSuccess& e) {
      app().showModal("ChargeView", Value{{"data", e.data}});
    });
    listen(charge_, [this](const PaySuccess&) { show(); });
  }
  // Gives the two sums a starting 0 on the role when they are absent, before show() reads them
  // through progress(). Values already present are left alone.
  for (const char* sum : {"money_today", "money_limit"}) {
    if (role().attached(sum).isAbsent()) role().attach(sum, 0);
  }
  show();
}

// The result is in the same unit as the tiers' `require`. The top-up sums are scaled, so a stored
// 6 counts as 60 diamonds, while spending, level, power and tower floor are used as they are. The
// two login members have no measure and return 0.
int64_t ActivityTrackView::progress() const {
  switch (spec_.member) {
    case M::DailyCharge:
      return role().attached("money_today").integer() * kDiamondsPerUnit;
    case M::LimitCharge:
      return role().attached("money_limit").integer() * kDiamondsPerUnit;
    case M::TotalCharge:
      return role().attached("money").integer() * kDiamondsPerUnit;
    case M::TotalConsume:
      return role().attached("consume_stone").integer();
    case M::Level:
      return role().getLevel();
    case M::PowerReward:
      return role().getPower(1);
    case M::TowerReward:
      return role().record()["tower"].integer();
    default:
      return 0;
  }
}

bool ActivityTrackView::claimOpenToday() const {
  const Value* record = role().getActivityRewardByCatalog(static_cast<int>(spec_.catalog));
  // Without a record the last claim counts as stamp 0.
  return config().clock().newDaySince(record ? (*record)["stamp"].integer() : 0);
}

void ActivityTrackView::show() {
  const Value* held = role().getActivityRewardByCatalog(static_cast<int>(spec_.catalog));
  // A panel that finds no record reads every tier unclaimed, and stores nothing.
  const Value record =
      held ? *held : Value{{"data", std::string(kNoRecordFlags, '0')}, {"sort", 0}, {"stamp", 0}};
  // Must come before the tiers are collected and table_ is used, as this member has neither.
  if (spec_.member == M::DayLogin) {
    showDayLogin();
    return;
  }
  collectTiers(record);
  std::stable_sort(tiers_.begin(), tiers_.end(),
                   [](const Tier& a, const Tier& b) { return a.order < b.order; });
  // Kept for the whole redraw, so that all rows, and the power claim sent from them, use the same
  // figure.
  progress_ = progress();
  table_->reload(true);
}

// Expects the record to have `data`, `sort` and `stamp`, which show() supplies when the player has
// none. Tiers are added in table order, and that order matters for members with flags.
void ActivityTrackView::collectTiers(const Value& record) {
  tiers_.clear();
  const ContentTables& tables = *role().data().content;
  const std::string flags = record["data"].text();
  const int64_t reached = record["sort"].integer();
  const auto add = [&](int key, int64_t require, const std::string& reward,
                       const std::string& desc) {
    // Counted from 1 and taken before the push, so it is the row's position in the table, not its
    // key.
    const size_t place = tiers_.size() + 1;
    // With flags "101", the tiers at places 1 and 3 are claimed and place 2 is not, whatever their
    // keys are. Without flags, a record `sort` of 3 means keys 1 to 3 are claimed and key 4 is
    // open. Reordering the table rows of a flag member would therefore shift which tiers read as
    // claimed.
    const bool claimed =
        spec_.flags ? (place <= flags.size() && flags[place - 1] == '1') : key <= reached;
    const int order = static_cast<int>(place) + (claimed ? kClaimedOrder : 0);
    tiers_.push_back({key, require, reward, desc, claimed, order});
  };
  const auto track = [&](RewardTrack which) {
    for (const RewardTierRow* row : tables.rewards().track(which)) {
      add(row->sort, row->require, row->reward, row->desc);
    }
  };
  const auto milestones = [&](const std::vector<ActivityMilestoneRow>& rows) {
    for (const ActivityMilestoneRow& row : rows) add(row.id, row.requirement, row.reward, row.desc);
  };
  switch (spec_.member) {
    case M::DailyCharge:
      track(RewardTrack::DailyTopUp);
      break;
    case M::TotalCharge:
      track(RewardTrack::TotalTopUp);
      break;
    case M::TotalConsume:
      track(RewardTrack::TotalSpend);
      break;
    case M::LimitCharge:
      for (const ActivityChargeRow& row : tables.activities().charge()) {
        add(row.id, row.require, row.reward, row.desc);
      }
      break;
    case M::Level:
      milestones(tables.activities().levelRewards());
      break;
    case M::PowerReward:
      milestones(tables.activities().powerRewards());
      break;
    case M::TowerReward:
      milestones(tables.activities().towerRewards());
      break;
    case M::LoginReward:
      // The key is the login day and the requirement is 0, because fillRow decides these rows by
      // day and never compares progress.
      for (const ActivityDayRow& row : tables.activities().loginRewards()) {
        add(row.sign, 0, row.reward, row.desc);
      }
      break;
    case M::DayLogin:
      break;
  }
}

// The widgets are numbered from 1, so prefix "imgItem" with 2 slots uses imgItem1 and imgItem2.
// The layout must contain every one of them; slots without an entry are hidden.
void ActivityTrackView::fillIcons(Widget& row, const std::string& reward, int slots,
                                  const char* prefix) {
  auto entries = config().itemStrToList(reward);
  for (int i = 0; i < slots; ++i) {
    auto* icon = row.find<ImageView>(prefix + std::to_string(i + 1));
    const bool shown = static_cast<size_t>(i) < entries.size();
    icon->setVisible(shown);
    if (shown) ItemIcon::bind(*this, *icon, entries[static_cast<size_t>(i)]);
  }
}

void ActivityTrackView::fillRow(Widget& row, size_t index) {
  const Tier& tier = tiers_[index];
  auto* get = row.find<Button>("btnGet");
  row.find<Text>("lblDesc")->setText(tier.desc);
  row.find<Widget>("imgGet")->setVisible(tier.claimed);
  // The tier is looked up again at the moment of the tap, since tiers_ is rebuilt on every redraw.
  // The range check covers a list that has become shorter.
  get->onTap([this, index, get] {
    if (index < tiers_.size()) claim(tiers_[index], *get);
  });
  // Login days are claimed strictly in turn. With `sort` at 3, day 4 alone can show the button,
  // and then only if today's claim is still open; with no record it is day 1. These rows return
  // early and skip the progress widgets below.
  if (spec_.member == M::LoginReward) {
    const int64_t done =
        role().getActivityRewardByCatalog(static_cast<int>(spec_.catalog))
            ? (*role().getActivityRewardByCatalog(static_cast<int>(spec_.catalog)))["sort"]
                  .integer()
            : 0;
    get->setVisible(!tier.claimed && tier.key == done + 1 && claimOpenToday());
    fillIcons(row, tier.reward, 4, "imgItem");
    return;
  }
  const int64_t p = progress_;
  const bool reached = p >= tier.require;
  // An unclaimed tier shows btnGet once reached. Until then it shows btnGo if the member leads to
  // the top-up screen, and otherwise no button.
  get->setVisible(!tier.claimed && reached);
  auto* go = row.find<Button>("btnGo");
  go->setVisible(!tier.claimed && !reached && spec_.topUp);
  go->onTap([this] {
    // charge_ is created for top-up members alone and is null for the rest.
    if (charge_) charge_->getList();
  });
  fillIcons(row, tier.reward, 2, "imgItem");
  row.find<Text>("lblCharge")->setText(std::to_string(p) + "/" + std::to_string(tier.require));
  // Whole percent, held between 0 and 100: 150 of 200 gives 75, and 250 of 200 is cut to 100. A
  // requirement of 0 counts as complete, which also avoids dividing by zero.
  const int64_t percent = tier.require > 0 ? std::min<int64_t>(p * 100 / tier.require, 100) : 100;
  row.find<ProgressBar>("pbCharge")->setPercent(static_cast<float>(std::max<int64_t>(percent, 0)));
}

// Sends the request that belongs to the member and leaves tiers_ as it is. Most requests carry the
// tier's key; power also sends the progress figure last drawn, and the login track sends the
// button instead of a key, so the day is not part of the call.
void ActivityTrackView::claim(const Tier& tier, Widget& button) {
  switch (spec_.member) {
    case M::DailyCharge:
      proxy_->daily_charge_reward(tier.key);
      break;
    case M::LimitCharge:
      proxy_->activity_charge_reward(tier.key);
      break;
    case M::TotalCharge:
      proxy_->charge_reward(tier.key);
      break;
    case M::TotalConsume:
      proxy_->consume_reward(tier.key);
      break;
    case M::Level:
      proxy_->level_reward(tier.key);
      break;
    case M::PowerReward:
      proxy_->power_reward(tier.key, progress_);
      break;
    case M::TowerReward:
      proxy_->tower_reward(tier.key);
      break;
    case M::LoginReward:
      proxy_->continuity_login_reward(&button);
      break;
    case M::DayLogin:
      break;
  }
}

// The day-login gift: the row's `extra`, claimed once.
void ActivityTrackView::showDayLogin() {
  const Value* record = role().getActivityRewardByCatalog(static_cast<int>(spec_.catalog));
  // A missing record and a `sort` of 0 both mean unclaimed; any other value hides the button and
  // shows the claimed mark.
  const bool claimed = record && (*record)["sort"].integer() != 0;
  fillIcons(*activePanel(), row().extra, 4, "imgItem");
  widget("btnGet")->setVisible(!claimed);
  widget("imgGet")->setVisible(claimed);
}

}  // namespace hm
