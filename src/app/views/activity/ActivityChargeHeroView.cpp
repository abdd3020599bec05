/*
 * Runs the screen that gives a hero reward once the day's top-up reaches the price of today's
 * offer. onCreate picks the offer by weekday, lays out the strip of prize heroes and connects the
 * events; update draws what is known and asks for the day's sum, whose reply draws again. The sum
 * is kept on the role as `money_today`, and both the button and the texts work from it. A payment
 * made while the screen is open goes through update once more.
 */
#include "app/views/activity/ActivityChargeHeroView.h"

#include <algorithm>

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/frame/TextTables.h"
#include "app/models/Config.h"
#include "app/models/GameData.h"
#include "app/models/RewardEntry.h"
#include "app/models/Role.h"
#include "app/proxys/activity/ActivityRewardProxy.h"
#include "app/proxys/shop/ChargeProxy.h"
#include "app/views/activity/HeroFigure.h"
#include "app/views/activity/RewardSlots.h"
#include "app/views/common/ItemIcon.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "tables/content/ContentTables.h"

namespace hm {

HM_REGISTER_SCREEN(ActivityChargeHeroView);

namespace {

// `money_today` is multiplied by this before it is compared with an offer's `require`: a sum of 30
// counts as 300.
constexpr int64_t kDiamondsPerUnit = 10;
constexpr int kSlots = 3;
constexpr Color kNumber{0, 110, 212, 255};
constexpr Color kWords{64, 40, 27, 255};
constexpr float kTextSize = 20;
constexpr float kLineSpacing = 5;
constexpr float kStripGap = 8;
constexpr float kStripMargin = 12;  // the first portrait from the strip's left edge
constexpr float kWeekdayRoom = 8;   // the portraits' lift above the middle

}  // namespace

// Weekdays run from 0 to 6 while list items count from 1, so day 0 takes item 1. The joining words
// come once, after the first of several days: {1, 3} gives the opening words, item 2, the joining
// words, item 4. A value outside the range adds no name.
std::string ActivityChargeHeroView::weekText(const std::vector<int>& weekdays,
                                             const TextTables& texts) {
  std::string text = texts.tip("CHARGE_HERO_WEEK");
  for (size_t i = 0; i < weekdays.size(); ++i) {
    if (weekdays[i] >= 0 && weekdays[i] <= 6) {
      text +=
          texts.listItem(TextTable::Tips, "WEEKDAY_NAMES", static_cast<size_t>(weekdays[i]) + 1);
    }
    if (i == 0 && weekdays.size() >= 2) text += texts.tip("CHARGE_HERO_WEEK_JOIN");
  }
  return text;
}

void ActivityChargeHeroView::onCreate() {
  createUILayer("activity/activityChargeHeroView");
  initTopPanel();
  proxy_ = app().createProxy<ActivityRewardProxy>(true);
  charge_ = app().createProxy<ChargeProxy>(true);
  const ActivityTables& tables = role().data().content->activities();
  // The offer is the one of the day the realm sells it on.
  const int weekday = config().clock().weekday();
  for (const ActivityChargeHeroRow& row : tables.chargeHero()) {
    // Points at the table's own row, not at a copy. It is chosen once, when the screen is created.
    if (row.week == weekday) today_ = &row;  // the last of several wins
  }
  if (today_) {
    // A hero that is not found leaves the figure out, but the price is still shown.
    if (const auto hero = heroFacts(role().data(), today_->icon)) {
      HeroFigure::show(*widget("pnl_heroSkeleton"), hero->skin, true);
    }
    widget<Text>("lblReqStone")->setText(std::to_string(today_->require));
  }
  buildPrizeStrip();
  listen(proxy_, [this](const TodayChargeSuccess&) { show(); });
  listen(proxy_, [this](const ChargeHeroRewardSuccess&) {
    auto* go = widget<Button>("btnGo");
    go->setEnabled(false);
    go->setDimmed(true);
    close();
  });
  listen(charge_, [this](const PaySuccess&) { update({}); });
  onTap("btnGo", [this] {
    // Read at the tap, so a payment made since the screen opened counts. With `require` at 300, a
    // sum of 30 claims the reward, while 29 makes 290 and opens the charge screen.
    const int64_t topped = role().attached("money_today").integer() * kDiamondsPerUnit;
    if (today_ && topped >= today_->require) {
      proxy_->daily_charge_hero(widget("btnGo"));
    } else {
      app().showModal("ChargeView");
    }
  });
}

// Each prize hero once, in order of first appearance, with its weekdays.
void ActivityChargeHeroView::buildPrizeStrip() {
  // A vector rather than a map, because it keeps the table's order. Rows of hero and weekday (5,
  // 1), (7, 2), (5, 4) become 5 with {1, 4}, then 7 with {2}.
  std::vector<std::pair<int, std::vector<int>>> heroes;
  for (const ActivityChargeHeroRow& row : role().data().content->activities().chargeHero()) {
    auto found = std::find_if(heroes.begin(), heroes.end(),
                              [&row](const auto& hero) { return hero.first == row.icon; });
    if (found == heroes.end()) {
      heroes.push_back({row.icon, {row.week}});
    } else {
      found->second.push_back(row.week);
    }
  }
  auto* strip = widget("pnlReward");
  auto* model = widget("imgItem");
  // The model serves as a template and stays hidden; each copy is therefore made visible again.
  model->setVisible(false);
  // The portraits stand a little above the strip's middle, so that their weekdays beneath
  // keep clear of its lower edge.
  float x = kStripMargin;
  for (const auto& [heroId, days] : heroes) {
    auto copy = model->cloneWidget();
    copy->setVisible(true);
    copy->clearLayoutParams();
    copy->setAnchor({0, 0.5f});
    copy->setPosition(x, strip->contentSize().height / 2 + kWeekdayRoom);
    // The next portrait starts one width and one gap further on: copies 100 wide stand at 12, 120
    // and 228.
    x += copy->contentSize().width + kStripGap;
    // A hero that is not found keeps the model's pictures, yet still takes its place and shows its
    // weekdays.
    if (const auto hero = heroFacts(role().data(), heroId)) {
      static_cast<ImageView&>(*copy).setPicture("images/heros/" + hero->skin + ".png");
      copy->find<ImageView>("frame")->setPicture(ItemIcon::framePicture(hero->basicStar));
    }
    copy->find<Text>("lblWeek")->setText(weekText(days, texts()));
    // The strip owns the copy from here on, so everything set on it has to come before this line.
    strip->addChild(std::move(copy));
  }
}

void ActivityChargeHeroView::update(const Value& /*data*/) {
  // Zero is put in only where no sum is known, so a later update does not wipe the known sum while
  // the realm is being asked.
  if (role().attached("money_today").isAbsent()) role().attach("money_today", 0);
  show();
  proxy_->getTodayCharge();
}

// Compares calendar days in the clock's local time, not elapsed hours: a reward claimed at 23:50
// can be claimed again ten minutes later. A missing record or a stamp of zero counts as not
// claimed.
bool ActivityChargeHeroView::claimedToday() const {
  const Value* record =
      role().getActivityRewardByCatalog(static_cast<int>(RewardCatalog::DailyChargeHero));
  const int64_t stamp = record ? (*record)["stamp"].integer() : 0;
  if (stamp <= 0) return false;
  const LocalTime then = config().clock().local(stamp);
  const LocalTime now = config().clock().local(config().now());
  return then.year == now.year && then.month == now.month && then.day == now.day;
}

void ActivityChargeHeroView::show() {
  const int64_t topped = role().attached("money_today").integer() * kDiamondsPerUnit;
  const int64_t need = today_ ? today_->require : 0;
  const bool claimed = claimedToday();
  auto* go = widget<Button>("btnGo");
  // Enabled even while the sum falls short, because the same button then leads to the charge
  // screen.
  go->setEnabled(!claimed);
  go->setDimmed(claimed);
  go->setTitle(!claimed && topped < need ? texts().msg("ALERT_BUTTON_TEXT_CHARGE")
                                         : texts().msg("SOCIETY_GET"));
  auto* label = widget<Text>("lblCharge");
  // The label is a mere placeholder: it lends the rich text its parent, anchor and position.
  label->setVisible(false);
  auto* holder = label->parent();
  // show() runs again after each reply and payment; without removing the earlier text by its name,
  // the new one would be drawn over it.
  if (Node* old = holder->child("richCharge")) old->removeFromParent();
  auto rich = std::make_unique<RichText>();
  rich->setName("richCharge");
  rich->setDefaults({.font = "Bold", .size = kTextSize, .color = kWords});
  rich->setLineSpacing(kLineSpacing);
  // With 120 of 300 reached, the line names 120 as topped up and 180 as still to go.
  if (topped < need) {
    const auto words = [this](size_t i) {
      return texts().listItem(TextTable::Tips, "CHARGE_HERO_PROGRESS", i);
    };
    rich->addText({.text = words(1)});
    rich->addText({.text = std::to_string(topped), .color = kNumber});
    rich->addText({.text = words(2)});
    rich->addText({.text = std::to_string(need - topped), .color = kNumber});
    rich->addText({.text = words(3)});
  } else {
    rich->addText({.text = texts().tip(claimed ? "CHARGE_HERO_DONE" : "CHARGE_HERO_READY")});
  }
  // Measured after the last piece of text is added, since the size depends on all of them.
  rich->measure();
  rich->setAnchor(label->anchor());
  rich->setPosition(label->position());
  holder->addChild(std::move(rich));
  // Without an offer today the slots are filled from an empty list.
  RewardSlots::fill(*this, *widget("activityPanel"),
                    today_ ? config().itemStrToList(today_->reward) : std::vector<RewardEntry>{},
                    kSlots);
}

}  // namespace hm
