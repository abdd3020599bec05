/*
 * Draws the equipment shop's offers in a two-column table and sends purchases and paid refreshes
 * to the server once the player confirms them. While the shop's activity is open, update()
 * requests the stock; the reply passes through received(), which replaces list_ and then writes
 * the bought counts into it. The cells and the purchase question both read list_, so there is no
 * second copy to keep in step. From a purchase reply only the counts are taken, and a one-second
 * timer keeps the countdown current.
 */
#include "app/views/activity/ActivityEquipShopView.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/frame/TextTables.h"
#include "app/models/Config.h"
#include "app/models/GameData.h"
#include "app/models/RewardEntry.h"
#include "app/models/Role.h"
#include "app/proxys/activity/ActivityRewardProxy.h"
#include "app/views/activity/ActivityRows.h"
#include "app/views/common/ItemIcon.h"
#include "app/views/shop/ShopClock.h"
#include "app/views/shop/StoneShopView.h"
#include "base/Strings.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "tables/content/ContentTables.h"

namespace hm {

HM_REGISTER_SCREEN(ActivityEquipShopView);

namespace {
constexpr int kCellsAcross = 2;
constexpr float kTimeGap = 8;  // between the restock label and its countdown
}  // namespace

void ActivityEquipShopView::onCreate() {
  createUILayer("activity/activityEquipShopView");
  table_ = ActivityRows::bind(
      *this, "svItems", [this] { return list_.size(); },
      [this](Widget& cell, size_t i) { fillCell(cell, i); });
  table_->setCellsAcross(kCellsAcross);
  onTap("btnRefresh", [this] { refresh(); });
}

void ActivityEquipShopView::update(const ActivityConfig& row) {
  ActivityViewBase::update(row);
  fillHeader(row, DateLine::Countdown);
  proxy_ = app().createProxy<ActivityRewardProxy>(true);
  listen(proxy_, [this](const ShopInfoSuccess& e) { received(e.retval, true); });
  listen(proxy_, [this](const ShopRefreshSuccess& e) { received(e.retval, false); });
  listen(proxy_, [this](const ShopBuySuccess& e) {
    // The offers stay in place after a purchase and only their counts change; a reply without
    // data1 leaves the old counts.
    if (e.retval.has("data1")) takeCounts(e.retval["data1"].text());
    table_->reload(true);
  });
  // Asks about the shop's own activity, kShopId, and not the row passed in. While that is closed,
  // neither the request nor the timer below is started.
  open_ = config().checkActivityOpened(config().getActivityById(kShopId));
  for (const char* name : {"btnRefresh", "lblTime", "lblDescTime"}) widget(name)->setVisible(open_);
  if (!open_) return;
  proxy_->shop_info();
  every(1, [this] { showTime(); });
}

void ActivityEquipShopView::received(const Value& reply, bool info) {
  // A reply whose list is missing or of another type becomes an empty list, so no cells are drawn.
  // The list must be replaced before takeCounts(), which writes into its entries.
  list_ = reply["list"].isList() ? reply["list"] : Value::list();
  takeCounts(reply["info"]["data1"].text());
  if (info) showTime();
  table_->reload(true);
}

// Pairs counts with offers by position. For four offers, "3,0,7" sets the numbers 3, 0, 7 and 0:
// an offer without a count is taken as not bought yet.
void ActivityEquipShopView::takeCounts(std::string_view data1) {
  const auto counts = split(data1, ',');
  for (size_t i = 0; i < list_.size(); ++i) {
    list_.mutableItems()[i].set("number", i < counts.size() ? toInteger(counts[i], 0) : 0);
  }
}

void ActivityEquipShopView::fillCell(Widget& cell, size_t index) {
  const Value& offer = list_[index];
  cell.find<Widget>("imgBg")->onTap([this, index] { buy(index); });
  auto* icon = cell.find<ImageView>("imgIcon");
  const int heroId = static_cast<int>(offer["hero_id"].integer());
  if (heroId > 0) {
    const auto hero = heroFacts(role().data(), heroId);
    if (hero) icon->setPicture("images/heros/" + hero->skin + ".png");
  } else {
    auto rewards = config().itemStrToList(offer["reward"].text());
    if (!rewards.empty()) ItemIcon::bind(*this, *icon, rewards.front());
  }
  // The content table's words win over the server's; an offer the table lacks falls back to the
  // server's name and an empty description.
  const ActivityEquipShopRow* text =
      role().data().content->activities().equipShopOffer(static_cast<int>(offer["id"].integer()));
  cell.find<Text>("lblName")->setText(text ? text->name : offer["name"].text());
  cell.find<Text>("lblDesc")->setText(text ? text->desc : std::string());
  cell.find<Text>("lblPrice")->setText(offer["sell"].text());
  // The stored number counts purchases, not what remains: 3 bought shows "7/10", and 12 bought
  // shows "0/10".
  cell.find<Text>("lblNumber")
      ->setText(std::to_string(left(offer["number"].integer())) + "/" + std::to_string(kStock));
}

void ActivityEquipShopView::buy(size_t index) {
  if (index >= list_.size()) return;
  const Value offer = list_[index];
  Value text = texts().entry(TextTable::Tips, "ACTIVTIY_EQUIP_SHOP_BUY");
  // The name goes into the second fragment and the price into the fifth, so an entry with fewer
  // than five is shown unfilled.
  if (text.size() >= 5) {
    text.mutableItems()[1].mutableItems()[1] = offer["name"].text();
    text.mutableItems()[4].mutableItems()[1] = offer["sell"].text();
  }
  // The id is taken now because list_ may be replaced while the question is open, and the same
  // index could then mean another offer.
  const int id = static_cast<int>(offer["id"].integer());
  app().showAlert({.text = std::move(text), .callback = [this, id](bool ok) {
                     if (ok) proxy_->shop_buy(id);
                   }});
}

void ActivityEquipShopView::refresh() {
  // The same question as the diamond mall's, which sells the same offers.
  const ActivityConfig* shop = config().getActivityById(kShopId);
  Value text = StoneShopView::refreshQuestion(texts(), shop ? shop->extra : std::string());
  app().showAlert({.text = std::move(text), .callback = [this](bool ok) {
                     if (ok) proxy_->shop_refresh();
                   }});
}

// The countdown follows its label, whose words are longer in some languages.
void ActivityEquipShopView::showTime() {
  const int64_t left = secondsToRestock(config().now(), config().clock().dayStart(), true);
  const Widget* label = widget("lblDescTime");
  auto* time = widget<Text>("lblTime");
  time->setText(hm::countdownText(left));
  time->setPosition(label->position().x + label->contentSize().width + kTimeGap,
                    time->position().y);
}

}  // namespace hm
