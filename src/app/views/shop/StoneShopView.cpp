/*
 * Runs a mall screen of two tabs that share one list, `list_`, which holds offers or skins
 * depending on `tab_`. Choosing a tab empties the list and sends a request; the reply fills it,
 * and that is when the panels are swapped and the grid redrawn. Reply handlers compare `tab_`
 * first, because an answer can land after the player has moved on. Purchases and paid refreshes
 * follow the same path: a request goes out, and the success event redraws from the reply and from
 * the role's current data.
 */
#include "app/views/shop/StoneShopView.h"

#include <algorithm>

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/frame/TextTables.h"
#include "app/models/ActivityConfig.h"
#include "app/models/Config.h"
#include "app/models/GameData.h"
#include "app/models/Hero.h"
#include "app/models/Role.h"
#include "app/proxys/activity/ActivityRewardProxy.h"
#include "app/views/common/ItemIcon.h"
#include "app/views/common/TemplateCell.h"
#include "app/views/shop/GoodsCell.h"
#include "app/views/shop/ShopClock.h"
#include "app/views/shop/TemplateGrid.h"
#include "base/Strings.h"
#include "engine/Director.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "tables/HeroCatalog.h"
#include "tables/HeroExtraRows.h"
#include "tables/content/ContentTables.h"

namespace hm {

HM_REGISTER_SCREEN(StoneShopView);

namespace {

constexpr float kTabSpacing = 162;
constexpr float kFigureScale = 0.6F;
constexpr const char* kDiamondIcon = "images/ui/icon_diamond.png";
constexpr const char* kChipIcon = "images/shop/skin_chip.png";
constexpr int kChipItem = 6003;

// Name given to a cloned tab button, such as "btnTab2"; `show` finds the buttons again by it, so
// both places must build it here.
std::string tabButton(int tab) {
  return "btnTab" + std::to_string(tab);
}

// Sets the text of entry `index` of an alert text list, when it has one.
void setSegment(Value& text, size_t index, std::string value) {
  // An entry needs at least two items, since the text sits at position 1. A missing or shorter
  // entry leaves the message as it was.
  if (text.size() <= index || text[index].size() < 2) return;
  text.mutableItems()[index].mutableItems()[1] = std::move(value);
}

// Finds the first catalogue row of the hero with this `sort`, or null when there is none;
// `fillSkin` then shows an empty name, no attributes and the hero's base look.
const SkinRow* skinRow(const GameData& data, int heroId, int sort) {
  for (const SkinRow& row : data.heroes->skins(heroId)) {
    if (row.sort == sort) return &row;
  }
  return nullptr;
}

}  // namespace

// With 25 bought, 20 - 25 = -5 is raised to 0 and the text reads "0/20".
std::string StoneShopView::stockText(int64_t bought) {
  return std::to_string(std::max<int64_t>(0, kStock - bought)) + "/" + std::to_string(kStock);
}

void StoneShopView::onCreate() {
  createUILayer("shop/stoneShopView");
  initTopPanel();
  // The tab template gives both tabs, side by side from its place.
  Widget* model = widget("btnCatalog1");
  model->setVisible(false);
  for (int tab = kEquipTab; tab <= kSkinTab; ++tab) {
    auto copy = model->cloneWidget();
    copy->setName(tabButton(tab));
    copy->setVisible(true);
    copy->clearLayoutParams();
    // Tab 1 stands exactly on the template and tab 2 stands 162 to its right.
    copy->setPosition(model->position().x + static_cast<float>(tab - 1) * kTabSpacing,
                      model->position().y);
    static_cast<Button&>(*copy).setTitle(
        texts().listItem(TextTable::Tips, "STONE_SHOP_TABS", static_cast<size_t>(tab)));
    Widget* button = copy.get();
    model->parent()->addChild(std::move(copy));
    onTap(*button, [this, tab] { show(tab); });
  }

  offers_ = widget("shop1Panel")->find<TableView>("svItems");
  // Both tables read `list_`, so each one counts zero entries while the other tab is chosen.
  // Otherwise this grid would draw skins as offers.
  bindTemplateGrid(*offers_, *offers_->find<Widget>("templatePanel"),
                   {.count = [this] { return tab_ == kEquipTab ? list_.size() : 0; },
                    .tap = [this](size_t index) { buyOffer(index); },
                    .fill = [this](TableCell& cell, size_t index) { fillOffer(cell, index); }});
  auto* refreshButton = widget("btnRefresh")->find<Button>("Button");
  refreshButton->setTitle(texts().tip("SHOP_REFRESH"));
  onTap(*refreshButton, [this] { refresh(); });

  skins_ = widget("shop2Panel")->find<TableView>("svItems");
  Widget* skinModel = skins_->find<Widget>("pnlTemplate");
  skinModel->setVisible(false);
  skinModel->find<ImageView>("imgUse")->setPicture("images/shop/skin_have.png");
  skinModel->find<ImageView>("imgName")->setPicture("images/shop/skin_name_di.png");
  // `skinModel` stays in the layout as the hidden pattern and is captured by pointer, so it must
  // not be removed while the table can still make cells.
  skins_->setSource({
      .count = [this] { return tab_ == kSkinTab ? list_.size() : 0; },
      .cellSize = [size = skinModel->contentSize()](size_t) { return size; },
      .makeCell =
          [this, skinModel](TableCell& cell) {
            auto copy = TemplateCell::copyOf(*skinModel);
            // The index is read from the cell at the moment of the tap, because a scrolled cell
            // may by then stand for another skin.
            onTap(*copy->find<Widget>("imgBg"), [this, at = &cell] { selectSkin(at->index()); });
            cell.addChild(std::move(copy));
          },
      .fillCell = [this](TableCell& cell, size_t index) { fillSkin(cell, index); },
  });
  widget<ImageView>("imgItem")->setPicture(kChipIcon);
  auto* buySkin = widget<Button>("btnBuySkin");
  buySkin->setTitle(texts().tip("SKIN_BUY"));
  onTap(*buySkin, [this] {
    // `selected_` survives a change of tab while `list_` is emptied, so the tab, the selection and
    // its range are all checked before the skin is read.
    if (tab_ != kSkinTab || !selected_ || *selected_ >= list_.size()) return;
    const Value& skin = list_[*selected_];
    proxy_->shop_skin_buy(static_cast<int>(skin["id"].integer()),
                          static_cast<int>(skin["sort"].integer()));
  });

  proxy_ = app().createProxy<ActivityRewardProxy>(true);
  // The first load also sets the restock clock at once; a paid refresh replaces the offers and
  // leaves the clock to its next tick.
  listen(proxy_, [this](const ShopInfoSuccess& e) { offersArrived(e.retval, true); });
  listen(proxy_, [this](const ShopRefreshSuccess& e) { offersArrived(e.retval, false); });
  listen(proxy_, [this](const ShopBuySuccess& e) {
    if (tab_ != kEquipTab) return;
    // A reply without `data1` keeps the counts already in the list; the balance and the cells are
    // redrawn either way.
    if (e.retval["data1"].present()) countBought(e.retval["data1"].text());
    showEquip();
  });
  listen(proxy_, [this](const ShopSkinInfoSuccess& e) {
    if (tab_ != kSkinTab) return;
    list_ = e.retval["info"].isList() ? e.retval["info"] : Value::list();
    showSkins();
  });
  // The skin list is not requested again: `showSkins` works out ownership and the chip amount anew
  // from the role.
  listen(proxy_, [this](const ShopSkinBuySuccess&) {
    if (tab_ == kSkinTab) showSkins();
  });
  Director::instance().scheduler().every(lifetime(), 1, [this] { tick(); });
}

// Returns to the equipment tab. If that tab is already chosen, `show` stops early and no second
// request is sent.
void StoneShopView::update(const Value&) {
  show(kEquipTab);
}

void StoneShopView::show(int tab) {
  for (int t = kEquipTab; t <= kSkinTab; ++t) {
    widget<Button>(tabButton(t))->setSelected(t == tab);
  }
  if (tab == tab_) return;
  // The tab is set and the list emptied before the request goes out, so taps made while waiting
  // find no entry, and the reply handlers already see the new tab.
  tab_ = tab;
  list_ = Value::list();
  tab == kEquipTab ? proxy_->shop_info() : proxy_->shop_skin_info();
}

// ---- The equipment mall ----

void StoneShopView::offersArrived(const Value& retval, bool countdown) {
  if (tab_ != kEquipTab) return;
  list_ = retval["list"].isList() ? retval["list"] : Value::list();
  info_ = retval["info"];
  // The counts are written into the entries of `list_`, so the new list must be in place before
  // this call.
  countBought(info_["data1"].text());
  if (countdown) tick();
  showEquip();
}

// Matches counts to offers by position, not by id. For four offers, "3,0,5" gives 3, 0, 5 and 0:
// an offer without a count is taken as not bought, and surplus counts are ignored.
void StoneShopView::countBought(const std::string& data1) {
  const auto counts = split(data1, ',');
  for (size_t i = 0; i < list_.size(); ++i) {
    list_.mutableItems()[i].set("number", i < counts.size() ? toInteger(counts[i], 0) : 0);
  }
}

void StoneShopView::showEquip() {
  widget("shop2Panel")->setVisible(false);
  widget("shop1Panel")->setVisible(true);
  auto* balance = widget("pnlBalance");
  balance->find<ImageView>("imgPrice")->setPicture(kDiamondIcon);
  balance->find<Text>("lblPrice")->setText(std::to_string(role().getStone()));
  offers_->reload(false);
}

void StoneShopView::fillOffer(TableCell& cell, size_t index) {
  if (index >= list_.size()) return;
  const Value& offer = list_[index];
  auto* icon = cell.find<ImageView>("imgIcon");
  // Quality picks the frame around the icon. It stays 1 when the hero is unknown or the reward
  // text yields nothing; otherwise it is the hero's basic star or the first reward's quality.
  int quality = 1;
  const int heroId = static_cast<int>(offer["hero_id"].integer());
  if (heroId > 0) {
    const auto hero = heroFacts(role().data(), heroId);
    icon->setPicture(hero ? "images/heros/" + hero->skin + ".png" : std::string());
    if (hero) quality = hero->basicStar;
  } else {
    const auto rewards = config().itemStrToList(offer["reward"].text());
    icon->setPicture(rewards.empty() ? std::string() : rewards.front().url);
    if (!rewards.empty()) quality = rewards.front().quality;
  }
  icon->find<ImageView>("frame")->setPicture(ItemIcon::framePicture(quality));
  // The table's name and description are preferred. Without a row for this id, the name comes from
  // the server's offer and the description stays empty.
  const ActivityEquipShopRow* row =
      role().data().content->activities().equipShopOffer(static_cast<int>(offer["id"].integer()));
  cell.find<Text>("lblName")->setText(row ? row->name : offer["name"].text());
  cell.find<Text>("lblDesc")->setText(row ? row->desc : std::string());
  cell.find<Text>("lblPrice")->setText(offer["sell"].text());
  cell.find<Text>("lblNumber")->setText(stockText(offer["number"].integer()));
  cell.find<Widget>("imgClicked")->setVisible(false);
}

// The realm decides whether stock and diamonds allow it; the player only confirms.
void StoneShopView::buyOffer(size_t index) {
  if (index >= list_.size()) return;
  const Value& offer = list_[index];
  // The id is copied out because the list may be replaced while the question is open; a reference
  // or an index could then point at another offer.
  const int id = static_cast<int>(offer["id"].integer());
  // Positions count from 0, so the offer's name goes into the second entry of the message and its
  // price into the fifth.
  Value text = texts().entry(TextTable::Tips, "ACTIVTIY_EQUIP_SHOP_BUY");
  setSegment(text, 1, offer["name"].text());
  setSegment(text, 4, offer["sell"].text());
  app().showAlert({.text = std::move(text), .callback = [this, id](bool ok) {
                     if (ok) proxy_->shop_buy(id);
                   }});
}

Value StoneShopView::refreshQuestion(const TextTables& texts, const std::string& price) {
  Value text = texts.entry(TextTable::Msg, "SHOP_REFRESH_REQ");
  setSegment(text, 2, " " + price);
  return text;
}

// The refresh has one fixed price, the activity's own, however often it was used today.
void StoneShopView::refresh() {
  const ActivityConfig* activity = config().getActivityById("activity_equip_shop");
  // Without the activity there is no price to name, so nothing is asked and nothing is sent.
  if (!activity) return;
  app().showAlert({.text = refreshQuestion(texts(), activity->extra), .callback = [this](bool ok) {
                     if (ok) proxy_->shop_refresh();
                   }});
}

// Works out the remaining time from the clock on each call instead of counting down a stored
// number, so a late tick cannot make the display drift.
void StoneShopView::tick() {
  const int64_t left = secondsToRestock(config().now(), config().clock().dayStart(), true);
  widget("shop1Panel")->find<Text>("lblTime")->setText(countdownText(left));
}

// ---- The skin mall ----

void StoneShopView::showSkins() {
  widget("shop1Panel")->setVisible(false);
  widget("shop2Panel")->setVisible(true);
  // Clearing the selection first matters after a purchase: if skin 0 was selected, `selectSkin(0)`
  // would return early and leave the buy button enabled for a skin that is now owned.
  selected_.reset();
  if (!list_.empty()) selectSkin(0);
  widget<Text>("lblAmount")->setText(std::to_string(role().itemAmount(kChipItem)));
  skins_->reload(false);
}

// A skin counts as owned when the role has the hero and that hero has the skin with this `sort`;
// without the hero the answer is no.
bool StoneShopView::owns(const Value& skin) const {
  const Hero* hero = role().getHeroByHeroId(static_cast<int>(skin["id"].integer()));
  return hero && hero->getSkinBySort(static_cast<int>(skin["sort"].integer())) != nullptr;
}

void StoneShopView::selectSkin(size_t index) {
  if (index >= list_.size() || selected_ == index) return;
  selected_ = index;
  auto* buy = widget<Button>("btnBuySkin");
  const bool owned = owns(list_[index]);
  buy->setEnabled(!owned);
  buy->setColor(owned ? Color{150, 150, 150, 255} : Color::white());
  // Cells take their selection mark from `selected_` in `fillSkin`, so the table is reloaded to
  // move the mark from the old cell to the new one.
  skins_->reload(true);
}

void StoneShopView::fillSkin(TableCell& cell, size_t index) {
  if (index >= list_.size()) return;
  const Value& skin = list_[index];
  const int heroId = static_cast<int>(skin["id"].integer());
  const int sort = static_cast<int>(skin["sort"].integer());
  const auto hero = heroFacts(role().data(), heroId);
  const SkinRow* row = skinRow(role().data(), heroId, sort);
  auto* holder = cell.find<Widget>("pnl_heroSkeleton");
  // Cells are reused, so the previous figure has to go first or figures would pile up in the
  // holder.
  holder->removeAllChildren();
  const std::string base = hero ? hero->skin : std::string();
  // For a base look "abc", sort 2 with a catalogue row gives "abc_2", while sort 0 or a missing
  // row gives "abc". The animated rig of that look is tried first, then its still portrait; if
  // neither file exists the holder stays empty.
  const std::string look = sort > 0 && row ? base + "_" + std::to_string(sort) : base;
  const auto& paths = Director::instance().paths();
  if (paths.exists("rigs/heroes/" + look + ".json")) {
    auto figure = std::make_unique<SkeletonNode>("heroes/" + look, kFigureScale);
    figure->setTimeScale(kFigureScale);
    figure->play("stand", true);
    figure->setPosition(holder->contentSize().width / 2, 0);
    holder->addChild(std::move(figure));
  } else if (paths.exists("images/heros/" + look + ".png")) {
    auto portrait = std::make_unique<ImageView>("images/heros/" + look + ".png");
    portrait->setAnchor({0.5F, 0});
    portrait->setPosition(holder->contentSize().width / 2, 0);
    holder->addChild(std::move(portrait));
  }
  std::string lines;
  if (row) {
    const Value& sheet = texts().entry(TextTable::Tips, "HERO_ATTRIBUTE_OBJ");
    for (const AttributeEntry& effect : row->effect) {
      // Effect ids count from 1 and the sheet from 0, so id 3 reads entry 2; an id of 0 or less
      // falls back to entry 0. Entries of type 2 get a percent sign after the value.
      const Value& entry = sheet[static_cast<size_t>(std::max(0, effect.id - 1))];
      lines += entry["str"].text() + "： +" + Value(effect.value).text() +
               (entry["type"].toInt() == 2 ? "%" : "") + "\n";
    }
  }
  cell.find<Text>("lblAtt")->setText(lines);
  cell.find<Text>("lblName")->setText(row ? row->name : std::string());
  cell.find<Widget>("imgUse")->setVisible(owns(skin));
  cell.find<Widget>("img_select")->setVisible(selected_ == index);

  // Type 1 sells at `price` and hides the old price. Any other type sells at `sale_price` and
  // shows `price` beside it as the old one, in the colour of the price being charged.
  const bool full = skin["type"].integer() == 1;
  const GoodsPrice shown = GoodsPrice::parse(skin[full ? "price" : "sale_price"].text());
  cell.find<Widget>("pnlOld")->setVisible(!full);
  auto* old = cell.find<Text>("lblPrice_old");
  old->setText(std::to_string(GoodsPrice::parse(skin["price"].text()).amount));
  auto* price = cell.find<Text>("lblPrice");
  price->setText(std::to_string(shown.amount));
  const Color colour = texts().color(shown.colorKey());
  price->setTextColor(colour);
  old->setTextColor(colour);
  auto* money = cell.find<ImageView>("imgMoney");
  const std::string icon = shown.kind == 1 ? std::string(kChipIcon) : shown.icon();
  if (!icon.empty()) money->setPicture(icon);
  cell.find<Text>("lblHeroName")->setText(hero ? hero->name : std::string());
}

}  // namespace hm
