/*
 * Runs the staged gold and diamond lotteries from one class, with their differences held in
 * kSpecs. show() puts up a resting chest and picks the stage after the last one drawn. A touch
 * goes to drawStage() and the server's reply to drawn(), which plays the opening and then shows
 * the prizes and the next stage. drawAllowed_ is false from the reply until that is done, so a
 * touch during the animation draws nothing.
 */
#include "app/views/activity/ActivityLotteryView.h"

#include <utility>

#include "app/frame/AppBase.h"
#include "app/frame/TextTables.h"
#include "app/models/GameData.h"
#include "app/models/Role.h"
#include "app/proxys/shop/ChargeProxy.h"
#include "app/views/activity/PanelRegistry.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "tables/content/ContentTables.h"

namespace hm {

namespace {
constexpr int kChestZ = 1001;
constexpr const char* kOpen = "open";
}  // namespace

const ActivityLotteryView::Spec ActivityLotteryView::kSpecs[] = {
    {"activity/ActivityLotteryGoldView", 2, RewardCatalog::LotteryGold, false,
     "activity/lottery_gold"},
    {"activity/ActivityLotteryStoneView", 1, RewardCatalog::LotteryStone, true,
     "activity/lottery_stone"},
};

namespace {
[[maybe_unused]] const bool kRegistered = PanelRegistry<ActivityLotteryView>::addAll();
}  // namespace

void ActivityLotteryView::onCreate() {
  createUILayer("activity/activityLotteryView");
  onTap("btnChallenge", [this] { drawStage(); });
}

void ActivityLotteryView::update(const ActivityConfig& row) {
  ActivityViewBase::update(row);
  fillHeader(row, DateLine::Countdown);
  proxy_ = app().createProxy<ActivityRewardProxy>(true);
  charge_ = app().createProxy<ChargeProxy>(true);
  // Only the reply for this panel's own currency is listened for, so a draw in the other lottery
  // does not open the chest here.
  if (spec_.stone) {
    listen(proxy_, [this](const LotteryStoneRewardSuccess& e) { drawn(e.retval); });
  } else {
    listen(proxy_, [this](const LotteryGoldRewardSuccess& e) { drawn(e.retval); });
  }
  listen(charge_, [this](const ChargeListGetSuccess& e) {
    app().showModal("ChargeView", Value{{"data", e.data}});
  });
  stages_ = role().data().content->activities().lotteryStages(spec_.stages);
  drawAllowed_ = true;
  // The prize, the price and the balance are all of the lottery's currency.
  for (const char* icon : {"imgIcon", "imgPriceIcon", "imgHaveIcon"}) {
    widget<ImageView>(icon)->setPicture(spec_.stone ? "images/ui/icon_diamond.png"
                                                    : "images/ui/icon_gold.png");
  }
  show();
}

SkeletonNode* ActivityLotteryView::addChest() {
  // The old chest goes first, so that two never stand in the holder together. The new node also
  // starts without the completion callback that drawn() attaches.
  if (SkeletonNode* old = chest_.get()) old->removeFromParent();
  Widget* holder = widget("animationPnl");
  auto* chest = holder->addChild(std::make_unique<SkeletonNode>(spec_.rig), kChestZ);
  chest->setPosition(holder->contentSize().width / 2, 0);
  chest_ = chest;
  return chest;
}

void ActivityLotteryView::show() {
  addChest()->play("stand", true);
  const Value* record = role().getActivityRewardByCatalog(static_cast<int>(spec_.record));
  // The record holds the last stage drawn: a 2 there makes stage 3 next, and no record means stage
  // 1. If no row has that number, stage_ stays null, the button is hidden and lblFullDesc appears.
  const int64_t next = (record ? (*record)["sort"].integer() : 0) + 1;
  stage_ = nullptr;
  for (const ActivityLotteryRow* row : stages_) {
    if (row->sort == next) {
      stage_ = row;
      break;
    }
  }
  const int64_t balance = spec_.stone ? role().getStone() : role().getGold();
  const std::string vip = texts().tip("VIP_NAME");
  widget("btnChallenge")->setVisible(stage_ != nullptr);
  widget<Text>("lblReq")->setText(vip + std::to_string(stage_ ? stage_->req_vip : 0));
  widget<Text>("lblAmount")->setText(std::to_string(stage_ ? stage_->show : 0));
  widget<Text>("lblReqStone")->setText(std::to_string(stage_ ? stage_->req_number : 0));
  widget<Text>("lblStone")->setText(std::to_string(balance));
  widget("lblFullDesc")->setVisible(stage_ == nullptr);
}

// A player below the stage's VIP level is shown the top-up screen; the price is the server's.
void ActivityLotteryView::drawStage() {
  if (!drawAllowed_ || !stage_) return;
  if (stage_->req_vip > role().getVip()) {
    charge_->getList();
    return;
  }
  auto* button = widget("btnChallenge");
  if (spec_.stone) {
    proxy_->activity_lottery_stone(button);
  } else {
    proxy_->activity_lottery_gold(button);
  }
}

void ActivityLotteryView::drawn(const Value& reply) {
  // Kept in a member because the prizes are shown only after the animation, when the reply passed
  // in may be gone.
  reply_ = reply;
  drawAllowed_ = false;
  SkeletonNode* chest = addChest();
  chest->onComplete(chest->lifetime(), [this](const ClipNotice& notice) {
    if (notice.clip != kOpen) return;
    // show() removes the chest that is running this callback, so the work waits for the next
    // frame. Draws are allowed again only after show() has set the new stage.
    nextFrame([this] {
      app().showModal("GetItemsListView", reply_);
      show();
      drawAllowed_ = true;
    });
  });
  chest->play(kOpen, false);
}

}  // namespace hm
