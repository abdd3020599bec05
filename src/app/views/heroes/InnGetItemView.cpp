/*
 * Reveals the gains of one draw page by page and offers to repeat the draw. Both update overloads
 * end in the one taking Params, which stores the gains, hides the buttons and starts a page. From
 * there reveal() takes the front gain, shows its icon, and the end of its fade calls reveal()
 * again or pageDone(). While bClick_ is false, the close and again buttons ignore touches;
 * pageDone() sets it. A repeated draw answers through the proxy, whose listener closes this popup.
 */
#include "app/views/heroes/InnGetItemView.h"

#include <algorithm>

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/frame/TextTables.h"
#include "app/models/Config.h"
#include "app/models/Role.h"
#include "app/proxys/heroes/InnProxy.h"
#include "app/proxys/shop/ShopProxy.h"
#include "app/views/common/FloatDetailView.h"
#include "app/views/common/GetHeroView.h"
#include "app/views/heroes/HeroArt.h"
#include "base/Strings.h"
#include "engine/actions/Action.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tooltip.h"
#include "tables/content/ContentTables.h"
#include "tables/content/ItemTable.h"

namespace hm {

HM_REGISTER_SCREEN(InnGetItemView);

namespace {
constexpr double kFadeIn = 0.3;
constexpr Vec2 kSingleSlot{474, 341};
// Five columns by two rows give ten slots, one for each of the kPageLength icons. reveal() indexes
// them with idx_, so a longer page needs more slots here.
constexpr float kColumns[] = {204, 344, 485, 625, 766};
constexpr float kRows[] = {418, 278};
// Discount factors are in tenths: 10 is the full price and 8 is eight tenths of it.
constexpr double kFullPrice = 10;
constexpr int kChestKey = 2004;    // the key that opens an equipment chest
constexpr int kChestBonus = 1202;  // the equipment piece every chest adds
}  // namespace

void InnGetItemView::onCreate() {
  createUILayer("heroes/innGetItemView");
  widget("itemTemplate")->setVisible(false);
  onTap("btnClose", [this] { closeTouched(); });
  onTap("btnAgain", [this] {
    // Touches during the reveal are dropped, so a new draw cannot start before the page has
    // finished.
    if (!bClick_) return;
    if (type_ == Kind::Inn && proxy_) {
      proxy_->twisted(static_cast<InnDraw>(clickCatalog_), clickTimes_, widget("btnAgain"));
    } else if (type_ == Kind::Shop && shopProxy_) {
      shopProxy_->twisted(clickTimes_, widget("btnAgain"));
    }
  });
}

void InnGetItemView::onModalClose() {
  app().announceGuideEvent("INN_GET_ITEM_VIEW_CLOSE");
}

void InnGetItemView::update(const Value& data) {
  const bool shop = data["_type"].text() == "shop";
  Params params{.result = data,
                .type = shop ? Kind::Shop : Kind::Inn,
                .clickCatalog = data["click_catalog"].toInt(1),
                .clickTimes = data["click_times"].toInt(1)};
  // A proxy kept from an earlier call is passed again, so the Params overload sees nothing fresh
  // and does not listen twice.
  if (shop) {
    params.shopProxy = shopProxy_ ? shopProxy_ : app().createProxy<ShopProxy>();
  } else {
    params.proxy = proxy_ ? proxy_ : app().createProxy<InnProxy>();
  }
  // No opener listens on this popup's own service: the popup opens the next result.
  opensNext_ = true;
  update(params);
}

void InnGetItemView::update(const Params& params) {
  bClick_ = false;
  // The reply becomes a queue here; reveal() takes gains from its front, so what is left in
  // itemList_ is what has not been shown yet.
  const std::vector<GainedItemEntry> gains = GainedItemEntry::listOf(params.result);
  itemList_.assign(gains.begin(), gains.end());
  type_ = params.type;
  clickCatalog_ = params.clickCatalog;
  clickTimes_ = params.clickTimes;
  app().announceGuideEvent("INN_GET_ITEM_VIEW_COMPLETED");
  // This must be worked out before the two assignments below, which would make it false every
  // time. A proxy already held is kept even when the caller passes another.
  const bool fresh = (params.proxy && !proxy_) || (params.shopProxy && !shopProxy_);
  if (!proxy_) proxy_ = params.proxy;
  if (!shopProxy_) shopProxy_ = params.shopProxy;
  if (fresh) listenForNext();
  // The price depends on type_, clickCatalog_ and clickTimes_, so it is drawn after they are set.
  showPrice();
  showButtons(false);
  startPage();
}

// The opener hears the same reply and opens the next popup in this one's place; a popup
// opened by name has no such opener and opens the next one itself.
void InnGetItemView::listenForNext() {
  const auto next = [this](const Value& reply, const char* type) {
    close();
    if (!opensNext_) return;
    // The reply is extended with the three keys that update(const Value&) reads, so the next popup
    // can repeat the same draw in turn.
    Value data = reply;
    data.set("_type", type);
    data.set("click_catalog", clickCatalog_);
    data.set("click_times", clickTimes_);
    app().showModal(kClass, data);
  };
  if (proxy_) listen(proxy_, [next](const InnSuccess& drawn) { next(drawn.retval, "inn"); });
  if (shopProxy_) {
    listen(shopProxy_, [next](const TwistedSuccess& drawn) { next(drawn.retval, "shop"); });
  }
}

void InnGetItemView::showPrice() {
  auto* price = widget<Text>("lblPrice");
  auto* currency = widget<ImageView>("imgCurrency");
  // An id of 0 or one without a row in the item table leaves the bonus label as it was.
  const auto showBonus = [this](int itemId) {
    const ItemRow* bonus = itemId > 0 ? role().data().content->items().item(itemId) : nullptr;
    if (bonus) {
      widget<Text>("lblBonus")
          ->setText(texts().formatMsg("INN_BUY_SUCCESS_TEXT", {bonus->name, clickTimes_}));
    }
  };
  const char* line = clickTimes_ == 10 ? "INN_BUY_10" : "INN_BUY_1";
  if (type_ == Kind::Shop) {
    // Keys pay for a chest as long as they last; the popup shows the keys owned as the price.
    const int64_t keys = role().itemAmount(kChestKey);
    // The keys must cover the whole draw: with 9 keys, a draw of ten shows the diamond price from
    // entry 1, while 12 keys show 12 as the price.
    const bool byKey = keys >= clickTimes_;
    currency->setPicture(byKey ? "images/shop/icon_key.png" : "images/ui/icon_diamond.png");
    const Value cost =
        byKey ? Value(keys) : config().data()["twisted_equip_req"][clickTimes_ == 10 ? 1 : 0];
    price->setText(texts().formatMsg(line, {cost.text()}));
    showBonus(kChestBonus);
    return;
  }
  const Value& data = config().data();
  const bool gold = clickCatalog_ == static_cast<int>(InnDraw::Gold);
  currency->setPicture(gold ? "images/ui/icon_gold.png" : "images/ui/icon_diamond.png");
  // The price lists hold one gold, ten gold, one diamond, ten diamonds. Ten diamonds gives 2 + 1 =
  // 3.
  const size_t index = (gold ? 0 : 2) + (clickTimes_ == 10 ? 1 : 0);
  double factor = data["twisted_inn_zhekou"][index].number(kFullPrice);
  const ActivityConfig* discount = config().getActivityById("activity_inn_discount");
  if (discount && config().checkActivityOpened(discount)) {
    const auto factors = split(discount->extra, ',');
    // A running activity overrides the configured factor for this index; a list too short for the
    // index, or an entry that is not a number, keeps the configured one.
    if (index < factors.size()) factor = Value(std::string(trim(factors[index]))).number(factor);
  }
  // For example, a base of 280 with a factor of 9 costs 280 * 9 / 10 = 252.
  const double cost = data["twisted_inn_req"][index].number() * factor / kFullPrice;
  price->setText(texts().formatMsg(line, {Value(cost).text()}));
  showBonus(data["twisted_inn_add"][gold ? 0 : 1].toInt());
}

void InnGetItemView::showButtons(bool shown) {
  for (const char* name : {"btnClose", "btnAgain", "imgCurrency", "lblPrice"}) {
    widget(name)->setVisible(shown);
  }
}

void InnGetItemView::showIcons(bool shown) {
  for (ImageView* icon : icons_) icon->setVisible(shown);
}

void InnGetItemView::startPage() {
  // icons_ holds plain pointers to children of the items panel, so the icons leave the panel and
  // the list together.
  for (ImageView* icon : icons_) icon->removeFromParent();
  icons_.clear();
  slots_.clear();
  // A draw without gains goes straight to the buttons, so the popup can still be closed.
  if (itemList_.empty()) return pageDone();
  // Counted from the gains still waiting: 13 gains make a page of ten and then one of three. A
  // page with a single gain uses its own slot instead of the grid.
  pageSize_ = std::min<size_t>(itemList_.size(), kPageLength);
  if (pageSize_ == 1) {
    slots_.push_back(kSingleSlot);
  } else {
    for (float y : kRows) {
      for (float x : kColumns) slots_.push_back({x, y});
    }
  }
  idx_ = 0;
  nextFrame([this] { reveal(); });
}

// A gained hero is revealed in full before its icon; the reveal's dismissal goes on here.
void InnGetItemView::reveal() {
  if (itemList_.empty()) return pageDone();
  GainedItemEntry& entry = itemList_.front();
  if (entry.heroId > 0 && !entry.heroShown) {
    // Marked before the reveal opens, because the gain stays at the front of the queue: the next
    // reveal() must go on to its icon and not open the hero again.
    entry.heroShown = true;
    // The reveal has no backdrop of its own: the page's icons wait hidden behind it.
    showIcons(false);
    app().showModal<GetHeroView>({.id = entry.heroId,
                                  .func =
                                      [this](GetHeroView&) {
                                        nextFrame([this] {
                                          showIcons(true);
                                          reveal();
                                        });
                                      }},
                                 {.opacity = kNoBackdrop});
    return;
  }
  auto icon = widget<ImageView>("itemTemplate")->cloneWidget();
  // The plain pointer stays usable after the icon is moved into the panel below, which then owns
  // it.
  auto* shown = static_cast<ImageView*>(icon.get());
  shown->clearLayoutParams();
  shown->setVisible(true);
  shown->setPosition(slots_[idx_].x, slots_[idx_].y);
  shown->setPicture(entry.url);
  shown->find<ImageView>("frame")->setPicture(HeroArt::itemFrame(entry.quality));
  auto* amount = shown->find<Text>("lblAmount");
  amount->setOutline(Color::black(), 1);
  amount->setText(entry.amount > 0 ? std::to_string(entry.amount) : "");
  shown->find<Text>("lblName")->setText(entry.name);
  // The hold handlers outlive this gain, which is popped below, so they take copies of its text
  // and picture and a reference to the application instead of the popup.
  AppBase& application = app();
  holdToShow(
      *shown,
      [&application, shown, desc = entry.desc, url = entry.url] {
        FloatDetailView::show(application, {.sender = shown, .text = desc, .picture = url});
      },
      [&application] { FloatDetailView::closeCurrent(application); });
  shown->setOpacity(0);
  // A flash over the slot as the gain appears.
  HeroArt::playEffect(*shown, {.name = "item_flash", .rig = "effects/burst", .clip = "animation"},
                      nullptr);
  // Popped before the fade starts, so its end sees just the gains that remain. The reference entry
  // must not be used from here on.
  itemList_.pop_front();
  shown->runAction(sequence(fadeIn(kFadeIn), call([this] {
                              ++idx_;
                              // This runs after the fade, when icons_ already counts the icon
                              // added below. On a page of ten the tenth icon brings the size to
                              // 10, and the page ends even if gains remain.
                              if (!itemList_.empty() && icons_.size() < pageSize_) {
                                reveal();
                              } else {
                                pageDone();
                              }
                            })));
  icons_.push_back(shown);
  widget("itemsPanel")->addChild(std::move(icon));
}

void InnGetItemView::pageDone() {
  bClick_ = true;
  showButtons(true);
}

void InnGetItemView::closeTouched() {
  if (!bClick_) return;
  // The close button turns pages first. With 13 gains the first touch shows the last three and the
  // second closes the popup.
  if (itemList_.empty()) return close();
  bClick_ = false;
  showButtons(false);  // until the next page has shown, as on the first
  startPage();
}

}  // namespace hm
