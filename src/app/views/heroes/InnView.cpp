/*
 * Sells hero draws and presents their results. onCreate() reads the discounts, fills the four
 * offer cards and listens for paid and free replies; update() starts a timer that redraws the free
 * draws and the countdown each second. A touched card sends a free or a paid draw through the
 * proxy, and the reply enters results_. playNext() takes one result at a time, with showSp_ as the
 * lock, and opens the results popup on the same proxy.
 */
#include "app/views/heroes/InnView.h"

#include <cstdio>

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/frame/TextTables.h"
#include "app/models/Config.h"
#include "app/models/Role.h"
#include "app/proxys/heroes/InnProxy.h"
#include "app/views/heroes/InnGetItemView.h"
#include "base/Format.h"
#include "base/Strings.h"
#include "engine/actions/Action.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"

namespace hm {

HM_REGISTER_SCREEN(InnView);

namespace {
constexpr double kFullPrice = 10;
constexpr double kFadeSeconds = 0.2;
constexpr double kDoorSeconds = 1.0;
constexpr uint8_t kDimmed = 200;
constexpr int kGuaranteedEvery = 10;

struct Offer {
  InnDraw catalog;
  int times;
};
// Indexed by offer number minus one. The order must match the price and discount lists in the
// configuration, which are read with the same index.
constexpr Offer kOfferTable[InnView::kOffers] = {
    {InnDraw::Gold, 1}, {InnDraw::Gold, 10}, {InnDraw::Stone, 1}, {InnDraw::Stone, 10}};

std::string offerName(int offer) {
  return "offer" + std::to_string(offer);
}
}  // namespace

void InnView::onCreate() {
  createUILayer("heroes/innView");
  // Must run before the loop, since the cards and price() read factors_.
  readDiscounts();
  for (int offer = 1; offer <= kOffers; ++offer) {
    auto* card = widget(offerName(offer));
    const double factor = factors_[static_cast<size_t>(offer - 1)];
    card->find("imgDiscount")->setVisible(factor != kFullPrice);
    card->find<Text>("lblDiscount")->setText(texts().formatTip("INN_DISCOUNT", {factor}));
    card->find("lblDiscount")->setVisible(factor != kFullPrice);
    card->find<Text>("lblPrice")->setText(Value(price(offer)).text());
    onTap(*card->find("btnDraw"), [this, offer] { offerTouched(offer); });
  }
  proxy_ = app().createProxy<InnProxy>();
  listen(proxy_, [this](const InnSuccess& event) {
    if (event.retval.present()) queued(event.retval);
  });
  listen(proxy_, [this](const InnFreeSuccess& event) {
    if (!event.retval.present()) return;
    // A free draw changes the free counts, so the cards are redrawn at once and not at the next
    // tick.
    refresh();
    queued(event.retval);
  });
  onTap("btnClose", [this] { close(); });
  initTopPanel();
}

// A running inn discount replaces the configured factors as a whole.
void InnView::readDiscounts() {
  factors_.clear();
  const ActivityConfig* discount = config().getActivityById("activity_inn_discount");
  if (discount && config().checkActivityOpened(discount)) {
    for (const std::string& factor : split(discount->extra, ',')) {
      factors_.push_back(Value(std::string(trim(factor))).number(kFullPrice));
    }
  } else {
    for (const Value& factor : config().data()["twisted_inn_zhekou"].items()) {
      factors_.push_back(factor.number(kFullPrice));
    }
  }
  // Makes exactly one factor per offer, so the index offer - 1 stays in range: a list of "9,8"
  // becomes 9, 8, 10, 10, and entries past the fourth are dropped.
  factors_.resize(kOffers, kFullPrice);
}

// Takes offers 1 to 4 and does not check the range. A base of 100 with a factor of 8 gives 100 * 8
// / 10 = 80.
double InnView::price(int offer) const {
  const double base = config().data()["twisted_inn_req"][static_cast<size_t>(offer - 1)].number();
  return base * factors_[static_cast<size_t>(offer - 1)] / kFullPrice;
}

void InnView::update(const Value& /*data*/) {
  // The screen can be updated more than once; the flag keeps it to a single timer.
  if (!ticking_) {
    ticking_ = true;
    every(1, [this] { refresh(); });
  }
  refresh();
  app().announceGuideEvent("INN_VIEW_OPEN");
}

void InnView::onModalClose() {
  app().announceGuideEvent("INN_VIEW_CLOSE");
}

void InnView::refresh() {
  const InnRecord inn = proxy_->record();
  const int64_t now = config().now();
  auto* gold = widget(offerName(1));
  const bool goldFree = inn.goldFreeReady(now);
  gold->find("imgFree")->setVisible(goldFree);
  gold->find("pnlPrice")->setVisible(!goldFree);
  auto* goldAmount = gold->find<Text>("lblFree");
  // The gold card has three states: a free draw ready now, free draws left but still waiting for
  // goldFreeStamp, and none left until the reset.
  if (goldFree) {
    goldAmount->setText(texts().tip("FREE_NUMBER") + std::to_string(inn.goldFree));
  } else if (inn.goldFree > 0) {
    goldAmount->setText(formatCountdown(inn.goldFreeStamp - now) + texts().tip("INN_FREE_LATER"));
  } else {
    goldAmount->setText(texts().tip("INN_FREE_RESET"));
  }
  const std::vector<std::string> pump = splitWords(role().getTenPump());
  // The second word of the record is the count of draws made; a record with fewer words counts as
  // 0. At 9 the next draw is the guaranteed one and has its own text; at 3 the label shows 10 - 3
  // = 7.
  const int64_t drawn = pump.size() > 1 ? toInteger(pump[1]) : 0;
  widget(offerName(3))
      ->find<Text>("lblTen")
      ->setText(drawn == kGuaranteedEvery - 1
                    ? texts().msg("INN_TEN_BUY_1")
                    : texts().formatMsg("INN_TEN_BUY_2", {kGuaranteedEvery - drawn}));
  auto* stone = widget(offerName(3));
  // The diamond card has no countdown: a free draw left can be used at once.
  const bool stoneFree = inn.stoneFree > 0;
  stone->find("imgFree")->setVisible(stoneFree);
  stone->find("pnlPrice")->setVisible(!stoneFree);
  stone->find<Text>("lblFree")->setText(stoneFree ? texts().tip("FREE_NUMBER") +
                                                        std::to_string(inn.stoneFree)
                                                  : texts().tip("INN_FREE_RESET"));
}

void InnView::offerTouched(int offer) {
  // Cards are ignored while a result plays, which also keeps clickCatalog_ and clickTimes_ as they
  // were until the popup takes them.
  if (showSp_) return;
  const Offer& chosen = kOfferTable[offer - 1];
  clickCatalog_ = static_cast<int>(chosen.catalog);
  clickTimes_ = chosen.times;
  Node* sender = widget(offerName(offer))->find("btnDraw");
  const InnRecord inn = proxy_->record();
  // The record is read anew, so the choice between free and paid goes by the moment of the touch
  // and not by what the card last showed. Offers of ten are paid draws in every case.
  if (offer == 1 && inn.goldFreeReady(config().now())) {
    proxy_->twisted_free(InnDraw::Gold, sender);
  } else if (offer == 3 && inn.stoneFree > 0) {
    proxy_->twisted_free(InnDraw::Stone, sender);
  } else {
    proxy_->twisted(chosen.catalog, chosen.times, sender);
  }
  if (offer == 1) app().announceGuideEvent("INN_HERO_HIRE_GOLD1");
}

void InnView::queued(const Value& result) {
  results_.push_back(result);
  playNext();
}

// One result at a time: the screen dims, the doors swing, then the results popup opens.
void InnView::playNext() {
  // Called both for a new result and after each popup opens, so it returns quietly when a result
  // is playing or none waits.
  if (showSp_ || results_.empty()) return;
  showSp_ = true;
  Value result = std::move(results_.front());
  results_.pop_front();
  auto* layer = widget("pnlDim");
  layer->setVisible(true);
  layer->setOpacity(0);
  layer->runAction(fadeTo(kFadeSeconds, kDimmed));
  auto* door = widget("imgDoor");
  door->setVisible(true);
  door->setScale(0.3f);
  // The door grows from 0.3 to 1.2 while making one full turn, so it ends upright and the next
  // play can start from the same angle.
  door->runAction(sequence(spawn(scaleTo(kDoorSeconds, 1.2f), rotateBy(kDoorSeconds, 360)),
                           call([this, result = std::move(result)] {
                             widget("pnlDim")->setVisible(false);
                             widget("imgDoor")->setVisible(false);
                             // The popup shares this proxy, so the reply to its draw-again button
                             // also reaches the listeners above and queues the next popup here.
                             app().showModal<InnGetItemView>(
                                 {.result = result,
                                  .type = InnGetItemView::Kind::Inn,
                                  .proxy = proxy_,
                                  .clickCatalog = clickCatalog_,
                                  .clickTimes = clickTimes_},
                                 {.opacity = Backdrop{204, true, Color::black()}});
                             // The lock is lifted one frame after the popup opens, not when it
                             // closes, and a waiting result then starts.
                             nextFrame([this] {
                               showSp_ = false;
                               playNext();
                             });
                           })));
}

}  // namespace hm
