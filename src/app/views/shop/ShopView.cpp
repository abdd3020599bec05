/*
 * Runs the chest of draws and four goods shops in one screen, each on its own tab. Touching a
 * goods tab sends a request, and the reply goes through drawGeneral or drawCoins, which prepare
 * goods_ for the cells and end in showList; the chest needs no request and is drawn at once.
 * selected_ is the tab last asked for and shownTab_ the one on screen, which purchases, refreshes
 * and the clock go by. chestBusy_ blocks tabs and draws from the draw's reply until its result
 * popup is up.
 */
#include "app/views/shop/ShopView.h"

#include <algorithm>

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/frame/TextTables.h"
#include "app/models/Config.h"
#include "app/models/MapData.h"
#include "app/models/Role.h"
#include "app/proxys/shop/ShopProxy.h"
#include "app/views/common/ItemIcon.h"
#include "app/views/heroes/InnGetItemView.h"
#include "app/views/shop/GoodsCell.h"
#include "app/views/shop/ItemBuyView.h"
#include "app/views/shop/ShopClock.h"
#include "app/views/shop/TemplateGrid.h"
#include "base/Strings.h"
#include "engine/Director.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "tables/content/ContentTables.h"

namespace hm {

HM_REGISTER_SCREEN(ShopView);

namespace {

constexpr int kLastTab = 5;
constexpr int kPiecesItem = 1202;
constexpr int kKeyItem = 2004;
constexpr const char* kKeyIcon = "images/shop/icon_key.png";
constexpr const char* kDiamondIcon = "images/ui/icon_diamond.png";
constexpr const char* kChestRig = "shop/box";
constexpr float kChestGround = 20;

// The balance of a tab's shop: its currency's icon and the amount the role holds.
struct Balance {
  const char* icon;
  int64_t amount;
};

// The arena's honor is a figure of the role, while the society and guild coins are held as items;
// the remaining tabs pay in diamonds.
Balance balanceOf(int tab, Role& role) {
  switch (tab) {
    case 3:
      return {"images/ui/icon_honor.png", role.getHonor()};
    case 4:
      return {"images/shop/icon_association_c.png", role.itemAmount(6001)};
    case 5:
      return {"images/shop/icon_guild_c.png", role.itemAmount(6002)};
    default:
      return {kDiamondIcon, role.getStone()};
  }
}

// Takes the shop number, which is one less than the tab: 2 is the arena shop on tab 3.
const char* refreshTemplate(int shop) {
  switch (shop) {
    case 2:
      return "SHOP_REFRESH_ARENA_REQ";
    case 3:
      return "SHOP_REFRESH_ASSOCIATION_REQ";
    case 4:
      return "SHOP_REFRESH_GUILD_REQ";
    default:
      return "SHOP_REFRESH_REQ";
  }
}

}  // namespace

void ShopView::onCreate() {
  createUILayer("shop/shopView");
  initTopPanel();
  shop_ = app().createProxy<ShopProxy>();
  for (int tab = 1; tab <= kLastTab; ++tab) {
    onTap("btnCatalog" + std::to_string(tab), [this, tab] { show(tab); });
  }
  onTap(*widget("btnOpen1")->find<Widget>("Button"), [this] {
    if (chestBusy_) return;
    // Remembered here because the listener for the reply takes the number of draws from this field
    // when it opens the chest.
    drawTimes_ = 1;
    shop_->twisted(1);
  });
  onTap(*widget("btnOpen10")->find<Widget>("Button"), [this] {
    if (chestBusy_) return;
    drawTimes_ = 10;
    shop_->twisted(10);
  });
  onTap("btnExchange", [this] { app().showModal("EquipShopView", Value::record()); });
  const struct {
    const char* panel;
    const char* title;
  } titles[] = {{"btnOpen1", "SHOP_DRAW_ONE"},
                {"btnOpen10", "SHOP_DRAW_TEN"},
                {"btnRefresh", "SHOP_REFRESH"}};
  for (const auto& title : titles) {
    widget(title.panel)->find<Button>("Button")->setTitle(texts().tip(title.title));
  }
  onTap(*widget("btnRefresh")->find<Widget>("Button"), [this] { refresh(); });

  listen(shop_, [this](const TwistedSuccess& e) { openChest(drawTimes_, e.retval); });
  listen(shop_, [this](const ShopGetInfoSuccess& e) {
    goods_ = e.retval["list"];
    drawGeneral();
  });
  listen(shop_, [this](const ShopOtherSuccess& e) {
    goods_ = e.retval["list"];
    // The service counts shops from 1 and the tabs start with the chest, so shop 2 is drawn on tab
    // 3.
    drawCoins(static_cast<int>(e.retval["type"].integer()) + 1);
  });
  listen(shop_, [this](const ShopListRefreshSuccess& e) {
    goods_ = e.retval["list"];
    const int tab = static_cast<int>(e.retval["index"].integer()) + 1;
    tab == kGeneralTab ? drawGeneral() : drawCoins(tab);
  });
  listen(shop_, [this](const ShopItemBuySuccess& e) {
    for (Value& good : goods_.mutableItems()) {
      if (good["shop_id"].integer() != e.retval["shop_id"].integer()) continue;
      good.set("buy", 1);
      break;
    }
    // Drawing again from the stored list is harmless: the locks are worked out afresh, goods
    // filtered out before are already gone, and the stable sort keeps the order unless the role's
    // VIP level has changed which goods come first.
    shownTab_ == kGeneralTab ? drawGeneral() : drawCoins(shownTab_);
    app().announceGuideEvent("BUY_ITEM_SUCCESS");
  });
  // A list that did not load leaves the shown one, so the selection goes back to its tab,
  // and a touch on the refused tab asks for it again.
  listen(shop_, [this](const ShopLoadFailed&) {
    // shownTab_ is left alone, so the goods still on screen keep their own shop for purchases,
    // refresh and clock.
    selected_ = shownTab_;
    selectButton(shownTab_);
  });

  // A draw made again from the result popup pays keys or diamonds and brings pieces while
  // the chest tab waits beneath; its counts follow the role.
  listen(role(), [this](const ItemsChanged&) { chestCountsChanged(); });
  listen(role(), [this](const RoleStoneChanged&) { chestCountsChanged(); });

  // Both panels stay hidden until the first tab has something to show, as a goods tab has to wait
  // for its reply.
  widget("shop1Panel")->setVisible(false);
  widget("shop2Panel")->setVisible(false);
  const Value& shown = config().getData()["twisted_show"];
  // The widgets are numbered from 1 and the configured list from 0. A place with no entry, or with
  // an item the table lacks, is hidden.
  for (size_t i = 1; i <= 4; ++i) {
    auto* icon = widget("pnlList")->find<ImageView>("imgIcon" + std::to_string(i));
    const ItemRow* row =
        i <= shown.size()
            ? role().data().content->items().item(static_cast<int>(shown[i - 1].integer()))
            : nullptr;
    icon->setVisible(row != nullptr);
    if (row) ItemIcon::bind(*this, *icon, *row);
  }

  list_ = widget<TableView>("svItems");
  bindTemplateGrid(*list_, *list_->find<Widget>("templatePanel"),
                   {.count = [this] { return goods_.size(); },
                    .tap = [this](size_t index) { touchCell(index); },
                    .fill = [this](TableCell& cell, size_t index) { fillCell(cell, index); }});

  Director::instance().scheduler().every(lifetime(), 1, [this] { tick(); });
  onClosed([this] { app().announceGuideEvent("SHOP_VIEW_CLOSE"); });
}

void ShopView::update(const Value& data) {
  const int tab = data["index"].present() ? static_cast<int>(data["index"].integer()) : kGeneralTab;
  // An index out of range goes to the nearest tab: 0 opens the chest and 9 the last shop.
  show(std::clamp(tab, 1, kLastTab));
  app().announceGuideEvent("SHOP_VIEW_OPEN");
}

// ---- Tabs ----

void ShopView::selectButton(int tab) {
  for (int t = 1; t <= kLastTab; ++t) {
    widget<Button>("btnCatalog" + std::to_string(t))->setSelected(t == tab);
  }
}

void ShopView::show(int tab) {
  // Leaving the tab while the chest opens is refused altogether, even the button's selection.
  if (chestBusy_) return;
  if (tab == selected_) {
    selectButton(tab);
    return;
  }
  // Set before the reply, so touching the tab again while it loads sends nothing more.
  selected_ = tab;
  selectButton(tab);
  if (tab == kChestTab) {
    showChest();
  } else if (tab == kGeneralTab) {
    shop_->getInfo();
  } else {
    shop_->getOtherShop(tab - 1);
  }
}

// ---- The chest ----

void ShopView::showChest() {
  // Also called to redraw the tab in place when the role's counts change, so it must stay harmless
  // to repeat.
  shownTab_ = kChestTab;
  selected_ = kChestTab;
  widget("shop2Panel")->setVisible(false);
  widget("shop1Panel")->setVisible(true);
  widget<Text>("lblPiecesAmount")->setText(std::to_string(role().itemAmount(kPiecesItem)));
  const int64_t keys = role().itemAmount(kKeyItem);
  const Value& prices = config().getData()["twisted_equip_req"];
  // The first that applies wins: a free draw, then keys if they cover all the draws, then
  // diamonds. With 3 keys the single draw shows "3/1" and the ten-draw shows its diamond price, as
  // keys do not pay for part of it.
  const auto price = [&](const char* button, int times, bool free) {
    auto* panel = widget(button);
    auto* icon = panel->find<ImageView>("imgPrice");
    auto* label = panel->find<Text>("lblPrice");
    if (auto* badge = panel->findOptional<Widget>("img_bg_free")) badge->setVisible(free);
    if (free) {
      icon->setPicture(kDiamondIcon);
      label->setText("");
    } else if (keys >= times) {
      icon->setPicture(kKeyIcon);
      label->setText(std::to_string(keys) + "/" + std::to_string(times));
      label->setTextColor(texts().color("PRICE_OTHERS"));
    } else {
      icon->setPicture(kDiamondIcon);
      label->setText(std::to_string(prices[times == 1 ? 0 : 1].integer()));
      label->setTextColor(texts().color("PRICE_DIAMOND"));
    }
  };
  // Only the single draw can be free, namely while the role's equip_twisted count is 0.
  price("btnOpen1", 1, role().record()["equip_twisted"].integer() == 0);
  price("btnOpen10", 10, false);
  // A chest already standing is kept, so redrawing the counts does not start its clip over or
  // stack a second rig.
  if (!chest_) chest_ = addChest("stand", true);
}

void ShopView::chestCountsChanged() {
  // While the chest opens the counts wait; chestOpened redraws them once it is done.
  if (shownTab_ == kChestTab && !chestBusy_) showChest();
}

// The chest is a rig in its holder; a new one takes the old one's place.
SkeletonNode* ShopView::addChest(const char* clip, bool loop) {
  auto* holder = widget("pnl_skeleton");
  auto chest = std::make_unique<SkeletonNode>(kChestRig);
  chest->setSkin("default");
  chest->setPosition(holder->contentSize().width / 2, kChestGround);
  chest->play(clip, loop);
  // The plain pointer is taken before ownership moves to the holder. It is valid only until the
  // rig is removed, so callers remove the old rig and replace or clear chest_ together.
  SkeletonNode* placed = chest.get();
  holder->addChild(std::move(chest));
  return placed;
}

// The chest shakes and springs open; on the frame after, the popup shows what came out.
void ShopView::openChest(int times, const Value& retval) {
  // Cleared only in chestOpened, so that step has to be reached for the tabs and draw buttons to
  // work again.
  chestBusy_ = true;
  if (chest_) chest_->removeFromParent();
  chest_ = addChest("open", false);
  // The result is captured by value, since the clip ends long after the event that carried it is
  // gone.
  chest_->onEnd(lifetime(), [this, times, retval](const ClipNotice& notice) {
    if (notice.clip != "open") return;
    // The wait keeps chestOpened, which removes the rig, from running inside that rig's own end
    // notice.
    Director::instance().scheduler().nextFrame(
        lifetime(), [this, times, retval] { chestOpened(times, retval); });
  });
  app().announceGuideEvent("SHOP_TWISTED_SUCCESS");
}

void ShopView::chestOpened(int times, Value retval) {
  if (chest_) chest_->removeFromParent();
  // Cleared so that the next showChest puts up a new standing chest.
  chest_ = nullptr;
  // The draw-result popup offers to draw again through this screen's own shop service: the
  // popup closes on that draw's reply and this screen opens the chest again for it.
  app().showModal<InnGetItemView>({.result = std::move(retval),
                                   .type = InnGetItemView::Kind::Shop,
                                   .shopProxy = shop_,
                                   .clickTimes = times},
                                  {.opacity = Backdrop{204, true, Color::black()}});
  chestBusy_ = false;
  // A goods tab touched before the draw's reply may have been selected, or even drawn, in the
  // meantime; showing the chest would then take the screen back from it.
  if (selected_ == kChestTab) showChest();
}

// ---- Goods ----

void ShopView::showList(int tab) {
  shownTab_ = tab;
  // Set again although show did so, because a reply can arrive after another tab was touched; the
  // selection then follows the goods on screen.
  selected_ = tab;
  selectButton(tab);
  widget("shop1Panel")->setVisible(false);
  widget("shop2Panel")->setVisible(true);
  const Balance balance = balanceOf(tab, role());
  auto* pill = widget("pnlBalance");
  pill->find<ImageView>("imgPrice")->setPicture(balance.icon);
  pill->find<Text>("lblPrice")->setText(std::to_string(balance.amount));
  // Comes after shownTab_ is set, because tick chooses the general or the coin shops' hours by it.
  tick();
  list_->reload(false);
}

// A plain good is open, or opens with its map point; a VIP good opens at its level; a good of
// any other kind stays locked, with no word why.
ShopView::GoodLock ShopView::generalLock(const ShopSlotRow& row) const {
  if (row.type == ShopSlotType::General) {
    // The condition is "catalog,point": "3,12" needs point 12 of region 3 to be open for this
    // role. A condition without exactly two parts asks for nothing. A region or point the role
    // does not have counts as not open.
    const auto parts = split(row.condition, ',');
    if (parts.size() != 2) return {true, {}};
    const int catalog = static_cast<int>(toInteger(parts[0], 0));
    const MapData* region = role().getMapByCatalog(catalog);
    const MapItemData* point =
        region ? region->getItemById(static_cast<int>(toInteger(parts[1], 0))) : nullptr;
    if (point && point->getOpen() == 1) return {true, {}};
    // The name comes from the content tables, not the role's own map data, so it can be given for
    // a region the role has not reached.
    const MapCatalogRow* named = role().data().content->maps().region(catalog);
    return {false, named ? texts().formatTip("MAP_SHOP_TITLE", {named->name}) : std::string()};
  }
  if (row.type == ShopSlotType::Vip) {
    // The good opens at its level, not above it: a condition of "5" admits VIP 5. The text gives
    // the level needed.
    if (toInteger(row.condition, 0) <= role().getVip()) return {true, {}};
    return {false, texts().tip("REQ") + texts().formatTip("SHOP_VIP_REQ", {row.condition})};
  }
  return {false, {}};
}

// Map shop goods share the general list but are sold at their own points.
void ShopView::drawGeneral() {
  const ContentTables& tables = *role().data().content;
  // The kept goods go into a new list, because removing them from goods_ inside the loop would
  // upset the iteration.
  Value kept = Value::list();
  for (Value& good : goods_.mutableItems()) {
    const ShopSlotRow* row = tables.shops().shopSlot(static_cast<int>(good["shop_id"].integer()));
    // A good whose slot the tables do not know is dropped too, as neither its type nor its lock
    // could be told.
    if (!row || row->type == ShopSlotType::MapShop) continue;
    const auto [open, lock] = generalLock(*row);
    // The two fields written here are what fillCell and touchCell read later; the lock is not
    // worked out again for each cell.
    good.set("bOk", open);
    good.set("lock_name", lock);
    kept.push(good);
  }
  goods_ = std::move(kept);
  showList(kGeneralTab);
}

// The VIP goods of a coin shop come first; every good is open.
void ShopView::drawCoins(int tab) {
  const ShopTables& shops = role().data().content->shops();
  const SlotShop shop = tab == 3   ? SlotShop::Arena
                        : tab == 4 ? SlotShop::Association
                                   : SlotShop::Guild;
  int64_t place = 0;
  for (Value& good : goods_.mutableItems()) {
    const ShopSlotRow* row = shops.slot(shop, static_cast<int>(good["shop_id"].integer()));
    const bool vip =
        row && row->type == ShopSlotType::Vip && toInteger(row->condition, 0) <= role().getVip();
    // VIP goods within the role's level share place -1 and the others are numbered in order: a
    // plain, a VIP and a plain good get 1, -1 and 2, so the VIP one moves to the front. A VIP good
    // above the role's level keeps its ordinary place.
    good.set("pos", vip ? -1 : ++place);
    good.set("bOk", true);
    good.set("lock_name", "");
  }
  // The sort must be stable, as the VIP goods all compare equal and would otherwise lose their
  // order.
  std::stable_sort(
      goods_.mutableItems().begin(), goods_.mutableItems().end(),
      [](const Value& a, const Value& b) { return a["pos"].integer() < b["pos"].integer(); });
  showList(tab);
}

void ShopView::fillCell(TableCell& cell, size_t index) {
  // Guards against a cell asked for beyond the present list, which each reply replaces.
  if (index >= goods_.size()) return;
  const Value& good = goods_[index];
  const std::string coin = shownTab_ == 4   ? "images/shop/icon_association_c.png"
                           : shownTab_ == 5 ? "images/shop/icon_guild_c.png"
                                            : std::string();
  GoodsCell::fill(*this, cell, good,
                  good["bOk"].truthy() ? std::string() : good["lock_name"].text(), coin);
  if (auto* clicked = cell.findOptional<Widget>("imgClicked")) clicked->setVisible(false);
}

// The dialog buys from the shop whose goods are shown, whatever tab was touched since.
void ShopView::touchCell(size_t index) {
  if (index >= goods_.size()) return;
  const Value& good = goods_[index];
  // Locked goods and those already bought do not react to a touch.
  if (!good["bOk"].truthy() || good["buy"].integer() != 0) return;
  ItemBuyView::open(app(), shop_, good, shownTab_);
}

// ---- Refresh and the clock ----

void ShopView::refresh() {
  // The chest tab gives 0 and has nothing to refresh.
  const int shop = shownTab_ - 1;
  if (shop < 1) return;
  const auto counts = splitWords(role().record()["shop_refresh_times"].text());
  // The role's record holds one count per shop, separated by blanks. If this shop's is absent, no
  // question is asked, since the price could not be worked out.
  if (static_cast<int>(counts.size()) < shop) return;
  const int64_t done = toInteger(counts[static_cast<size_t>(shop - 1)], 0);
  // For "0 2 5 1" on tab 4 the shop is 3 and its count 5, so m = 6 and the price is 86 / 33 = 2
  // times that shop's configured base.
  const int64_t price = refreshPrice(
      config().getData()["shop_refresh_req"][static_cast<size_t>(shop - 1)].integer(), done);
  Value text = texts().entry(TextTable::Msg, refreshTemplate(shop));
  if (text.size() >= 3 && text[2].size() >= 2) {
    text.mutableItems()[2].mutableItems()[1] = " " + std::to_string(price) + " ";
  }
  // A line break and a second line follow the question, with the refreshes done today and the
  // configured number.
  text.push(Value::list({Value(1), Value("\n")}));
  text.push(Value::list(
      {Value(1),
       Value(texts().formatTip("SHOP_REFRESH_COUNT",
                               {done, config().getData()["shop_refresh_times"].integer()}))}));
  Node* button = widget("btnRefresh")->find<Widget>("Button");
  // The shop number is captured when the question is asked, so the answer refreshes that shop even
  // if another tab has been drawn since.
  app().showAlert({.text = std::move(text), .callback = [this, shop, button](bool ok) {
                     if (ok) shop_->refresh_shop(shop, button);
                   }});
}

void ShopView::tick() {
  // The chest has no restock, so the clock is left alone there and before any goods are shown.
  if (shownTab_ < kGeneralTab) return;
  const int64_t left =
      secondsToRestock(config().now(), config().clock().dayStart(), shownTab_ == kGeneralTab);
  widget<Text>("lblTime")->setText(countdownText(left));
}

}  // namespace hm
