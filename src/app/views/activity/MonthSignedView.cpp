/*
 * Draws the sign-in calendar and turns a touch on a cell into a sign-in, a reward tip or an offer
 * to top up. The rows come from the opener or from the ActivityProxy's reply, while what is signed
 * is read from the role's record through state each time it is needed. drawCells rebuilds the
 * cells from both, after new rows and after a successful signing.
 */
#include "app/views/activity/MonthSignedView.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/frame/TextTables.h"
#include "app/models/Config.h"
#include "app/models/Role.h"
#include "app/proxys/activity/ActivityProxy.h"
#include "app/proxys/shop/ChargeProxy.h"
#include "app/views/common/DescView.h"
#include "app/views/common/ItemIcon.h"
#include "app/views/shop/ShopClock.h"
#include "base/Strings.h"
#include "engine/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "tables/content/ContentTables.h"

namespace hm {

HM_REGISTER_SCREEN(MonthSignedView);

void MonthSignedView::onCreate() {
  createUILayer("activity/monthSignedView");
  activity_ = app().createProxy<ActivityProxy>();
  charge_ = app().createProxy<ChargeProxy>();
  onTap("btnClose", [this] { close(); });
  onTap("btnDesc", [this] {
    app().showModal<DescView>(
        {.detail = role().data().content->rulePages().page(RulePageKind::MonthSigned).detail});
  });
  // This is only the model for the cells; drawCells clones it and makes each copy visible again.
  widget("templatePanel")->setVisible(false);
  listen(activity_, [this](const SignInfoSuccess& e) {
    if (e.retval.isList()) update(e.retval);
  });
  listen(activity_, [this](const SignSuccess& e) {
    if (e.retval.present()) drawCells();
  });
  listen(charge_, [this](const ChargeListGetSuccess& e) {
    app().showModal("ChargeView", Value{{"data", e.data}});
  });
  const LocalTime now = config().clock().local(config().now());
  widget<Text>("lblTitle")
      ->setText(texts().formatMsg("MOTHSIGNED_TITLE", {std::string(now.month < 10 ? "0" : "") +
                                                       std::to_string(now.month)}));
  Director::instance().scheduler().every(lifetime(), 1, [this] { tick(); });
  tick();
}

// Without rows the calendar asks for them itself.
void MonthSignedView::update(const Value& data) {
  if (!data.isList() || data.empty()) {
    activity_->getInfo();
    return;
  }
  rows_ = data;
  drawCells();
}

// The record holds three words: count, VIP flag and stamp. With a count of 5, today() is 5 while
// the stamp belongs to the current day and 6 once a new day has begun. A text without exactly
// three words is read as zeros.
MonthSignedView::State MonthSignedView::state() const {
  const auto parts = splitWords(role().record()["sign"].text());
  State state;
  if (parts.size() == 3) {
    state = {toInteger(parts[0], 0), toInteger(parts[1], 0), toInteger(parts[2], 0)};
  }
  state.signedToday = !config().clock().newDaySince(state.stamp);
  return state;
}

void MonthSignedView::drawCells() {
  auto* panel = widget("itemPanel");
  panel->removeAllChildren();
  auto* model = widget("templatePanel");
  const Size cell = model->contentSize();
  const State now = state();
  const float top = panel->contentSize().height;
  for (size_t i = 0; i < rows_.size(); ++i) {
    const Value& row = rows_[i];
    auto copy = model->cloneWidget();
    copy->setVisible(true);
    copy->setName("cell" + std::to_string(i + 1));
    copy->clearLayoutParams();
    copy->setAnchor({0, 1});
    const size_t column = i % kCellsAcross;
    const size_t line = i / kCellsAcross;  // the calendar's week row, from the top
    copy->setPosition(static_cast<float>(column) * cell.width,
                      top - static_cast<float>(line) * cell.height);
    const auto rewards = config().itemStrToList(row["reward"].text());
    auto* icon = copy->find<ImageView>("imgIcon");
    // Only the first reward is drawn; without one the copy keeps the model's picture and amount.
    if (!rewards.empty()) {
      icon->setPicture(rewards.front().url);
      icon->find<ImageView>("frame")->setPicture(ItemIcon::framePicture(rewards.front().quality));
      copy->find<Text>("lblAmount")->setText(std::to_string(rewards.front().amount));
    }
    copy->find<Text>("lblTimes")->setText(texts().formatMsg("MOTHSIGNED_TIMES", {row["day"]}));
    const int64_t day = static_cast<int64_t>(i) + 1;
    const bool done = day <= now.count;
    const int64_t vip = row["vip"].integer();
    copy->find<Widget>("imgSignedMark")->setVisible(done);
    copy->find<Widget>("imgSignedMark_1")->setVisible(done);
    auto* badge = copy->find<Widget>("imgVip");
    badge->setVisible(vip > 0);
    badge->find<Text>("lblVip")->setText("VIP" + std::to_string(vip));
    auto* mark = copy->find<ImageView>("imgSign");
    mark->setVisible(day == now.today());
    if (day == now.today()) {
      // Today's cell swaps this mark for a picture of its own: the select one when it is signed,
      // the VIP flag is 1 and the row has a VIP level, otherwise the today one.
      copy->find<Widget>("imgSignedMark")->setVisible(false);
      const bool second = now.signedToday && now.vipFlag == 1 && vip > 0;
      mark->setPicture(second ? "images/activity/ms_select.png" : "images/activity/ms_today.png");
    }
    // The index is captured, not the row, because rows_ can be replaced; touch checks it against
    // the rows again.
    copy->find<Widget>("imgBg")->onTap([this, i] { touch(i); });
    panel->addChild(std::move(copy));
  }
}

void MonthSignedView::touch(size_t index) {
  if (index >= rows_.size()) return;
  const Value& row = rows_[index];
  const State now = state();
  const auto parts = splitWords(row["reward"].text());
  // A reward such as "1 2001 5" gives type 1 and item 2001; a text without exactly three words
  // gives 0 for both.
  const Value tip{{"type", parts.size() == 3 ? toInteger(parts[0], 0) : 0},
                  {"item_id", parts.size() == 3 ? toInteger(parts[1], 0) : 0}};
  if (static_cast<int64_t>(index) + 1 != now.today()) {
    app().showModal("MonthTipsView", tip);
    return;
  }
  if (!now.signedToday) {
    activity_->sign();
    return;
  }
  // Today is signed already, and only a flag of 1 leaves a second signing open; otherwise the
  // touch does nothing.
  if (now.vipFlag != 1) return;
  const int64_t vip = row["vip"].integer();
  if (vip <= 0) {
    app().showModal("MonthTipsView", tip);
  } else if (role().getVip() >= vip) {
    activity_->sign(widget("itemPanel"));
  } else {
    app().showAlert(
        {.text = texts().formatMsg("MONTHSIGNED_VIP", {vip}), .callback = [this](bool ok) {
           // The reply to this request opens the top-up screen through the listener set in
           // onCreate.
           if (ok) charge_->getList();
         }});
  }
}

void MonthSignedView::tick() {
  // One hour into the day, 82800 seconds are left.
  const int64_t left = config().clock().dayStart() + 86400 - config().now();
  widget<Text>("lblTime")->setText(countdownText(left));
}

}  // namespace hm
