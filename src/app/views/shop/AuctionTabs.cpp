/*
 * Runs the auction inside the shop screen: a level's paged listings, the player's own listings and
 * the sale of a piece. The two listing tabs share one panel and table, with own_ telling which of
 * them listings_ holds. Page and type live in the service, so a tap changes them there and asks
 * for a list, and the reply's listener stores the rows and redraws. The sale tab is drawn straight
 * from the role's equipment, and its chosen piece, price and fee meet in sell.
 */
#include "app/views/shop/AuctionTabs.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "app/frame/AppBase.h"
#include "app/frame/BreathingAction.h"
#include "app/frame/TextTables.h"
#include "app/models/Account.h"
#include "app/models/Config.h"
#include "app/models/Equip.h"
#include "app/models/Role.h"
#include "app/proxys/core/HeartBeatProxy.h"
#include "app/proxys/shop/AuctionProxy.h"
#include "app/views/common/ItemIcon.h"
#include "app/views/common/TemplateCell.h"
#include "app/views/shop/MapShopView.h"
#include "app/views/shop/ShopClock.h"
#include "base/Strings.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "tables/HeroRow.h"
#include "tables/content/ContentTables.h"

namespace hm {

namespace {

constexpr int64_t kHour = 3600;
constexpr int kCandidatesAcross = 6;
constexpr float kCandidateHeight = 104;

// Sets the text of entry `index` of an alert text list, when it has one.
void setSegment(Value& text, size_t index, std::string value) {
  // A text list that is shorter than expected, or an entry without a text slot, is left as it is.
  if (text.size() <= index || text[index].size() < 2) return;
  text.mutableItems()[index].mutableItems()[1] = std::move(value);
}

std::string typeButton(int type) {
  return "btnCatalog" + std::to_string(type);
}

// A listing's piece, as an unworn piece of nobody's.
std::shared_ptr<Equip> pieceOf(const Value& listing, const Role& role) {
  return Equip::create(Value{{"equip_hero", 0},
                             {"id", 0},
                             {"equip_id", listing["equip_id"].integer()},
                             {"equip_enchant", listing["equip_enchant"].text()},
                             {"equip_stage", listing["equip_stage"].integer()}},
                       role.sharedData());
}

// The picture of a piece: its level, icon, quality frame and refine mark.
void drawIcon(Widget& panel, const Equip& piece, const TextTables& texts) {
  const EquipRow& row = piece.getBasicData();
  panel.find<Text>("lblLevel")->setText(texts.formatMsg("LEVEL_STRING", {row.level}));
  panel.find<ImageView>("imgEquip")
      ->setPicture("images/equip/" + std::to_string(row.icon) + ".png");
  panel.find<ImageView>("imgFrame")->setPicture(ItemIcon::framePicture(piece.getClass()));
  const int stage = piece.getStage();
  panel.find<Widget>("imgAdd")->setVisible(stage > 0);
  panel.find<Text>("imgStage")->setText(std::to_string(stage));
}

// The name in its quality's colour, the hero it is made for, and its enchantments.
void drawFacts(Widget& root, const Equip& piece, const std::string& rowPrefix,
               const TextTables& texts) {
  auto* name = root.find<Text>("lblName");
  const int stage = piece.getStage();
  name->setText(piece.getName() + (stage > 0 ? "+" + std::to_string(stage) : std::string()));
  name->setTextColor(Config::starColorOnPaper(piece.getClass()));
  auto* req = root.find<Text>("lblReq");
  const HeroRow* hero = piece.getBasicHero();
  req->setVisible(hero != nullptr);
  if (hero) req->setText(texts.msg("EQUIP_LIMIT") + hero->getName());
  const auto enchant = piece.getEnchant();
  const Value& sheet = texts.entry(TextTable::Tips, "HERO_ATTRIBUTE_OBJ");
  for (size_t i = 1; i <= 3; ++i) {
    auto* line = root.find<Widget>(rowPrefix + std::to_string(i));
    line->setVisible(enchant.size() >= i);
    if (enchant.size() < i) continue;
    const AttributeValue& value = enchant[i - 1];
    // Attribute numbers count from 1 and the sheet from 0, so attribute 5 reads entry 4. The lower
    // bound keeps a 0 from wrapping into a huge index; it reads the first entry instead.
    const Value& entry = sheet[static_cast<size_t>(std::max(0, value.idx - 1))];
    line->find<Text>("lblDesc")->setText(entry["str"].text());
    // A value of 12 reads "+12%" for an attribute of type 2 and "+12" for the others.
    line->find<Text>("lblVal")->setText("+" + Value(value.val).text() +
                                        (entry["type"].toInt() == 2 ? "%" : ""));
  }
}

}  // namespace

AuctionTabs::AuctionTabs(MapShopView& screen, std::shared_ptr<AuctionProxy> proxy)
    : screen_(screen), proxy_(std::move(proxy)) {
  listPanel_ = screen_.widget("shopAcListPanel");
  salePanel_ = screen_.widget("shopMyAcPanel");
  const TextTables& texts = screen_.texts();
  // Type 0 stands for all types, which is why the loop runs from 0 through kTypes. The titles are
  // looked up one place further on, so button 0 takes item 1.
  for (int type = 0; type <= kTypes; ++type) {
    auto* button = listPanel_->find<Button>(typeButton(type));
    // The type buttons share their names with the screen's tabs; their title is their own.
    button->setTitle(
        texts.listItem(TextTable::Tips, "EQUIP_TYPE_LITS", static_cast<size_t>(type) + 1));
    screen_.onTap(*button, [this, type] { pickType(type); });
  }
  auto* prev = listPanel_->find<Widget>("btnPrev");
  auto* next = listPanel_->find<Widget>("btnNext");
  BreathingAction::make(prev, ArrowSide::Left);
  BreathingAction::make(next, ArrowSide::Right);
  screen_.onTap(*prev, [this] { turnPage(-1); });
  screen_.onTap(*next, [this] { turnPage(1); });

  listTable_ = listPanel_->find<TableView>("svItems");
  Widget* model = listTable_->find<Widget>("templatePanel");
  // The template itself stays hidden; the cells show copies of it.
  model->setVisible(false);
  listTable_->setSource({
      .count = [this] { return listings_.size(); },
      .cellSize = [size = model->contentSize()](size_t) { return size; },
      .makeCell =
          [this, model](TableCell& cell) {
            auto copy = TemplateCell::copyOf(*model);
            auto* buyButton = copy->find<Button>("btnBuyAc");
            auto* cancelButton = copy->find<Button>("btnCancelAc");
            buyButton->setTitle(screen_.texts().tip("AUCTION_BUY"));
            cancelButton->setTitle(screen_.texts().tip("AUCTION_CANCEL"));
            // Handlers are attached when a cell is made, but fillCell decides later which row it
            // shows. They therefore hold the cell and ask for its index at the tap; a row number
            // captured here could name the wrong listing.
            screen_.onTap(*buyButton, [this, at = &cell] { buy(at->index()); });
            screen_.onTap(*cancelButton, [this, at = &cell] {
              // The list may have become shorter since the cell was filled, so the index is
              // checked before use.
              if (at->index() < listings_.size()) {
                proxy_->cancel(listings_[at->index()]["id"].integer());
              }
            });
            cell.addChild(std::move(copy));
          },
      .fillCell = [this](TableCell& cell, size_t index) { fillListing(cell, index); },
  });

  Widget* sale = salePanel_->find<Widget>("pnlSell");
  // This panel has two roles: it shows the chosen piece in the sale form, and it is the model
  // cloned for the candidate cells.
  Widget* pieceModel = sale->find<Widget>("pnlEquip");
  saleTable_ = salePanel_->find<TableView>("svItems");
  saleTable_->setCellsAcross(kCandidatesAcross);
  saleTable_->setSource({
      .count = [this] { return candidates_.size(); },
      .cellSize =
          [this](size_t) {
            return Size{saleTable_->contentSize().width / kCandidatesAcross, kCandidateHeight};
          },
      .makeCell =
          [this, pieceModel](TableCell& cell) {
            auto copy = pieceModel->cloneWidget();
            copy->setVisible(true);
            copy->clearLayoutParams();
            copy->setAnchor({0.5F, 0.5F});
            // Half a cell's width centres the copy: in a table 600 wide the cells are 100 wide and
            // the centre is at 50.
            copy->setPosition(saleTable_->contentSize().width / (2 * kCandidatesAcross),
                              kCandidateHeight / 2);
            screen_.onTap(*copy, [this, at = &cell] { select(at->index()); });
            cell.addChild(std::move(copy));
          },
      .fillCell = [this](TableCell& cell, size_t index) { fillCandidate(cell, index); },
  });
  auto* field = sale->find<TextField>("lblPriceInput");
  field->setPlaceholder(texts.tip("AUCTION_PRICE_HINT"));
  field->onChanged([this](const std::string& text) { priceChanged(text); });
  auto* sellButton = sale->find<Button>("btnSellAc");
  sellButton->setTitle(texts.tip("AUCTION_SELL"));
  screen_.onTap(*sellButton, [this] { sell(); });

  screen_.listen(proxy_, [this](const AuctionGetListSuccess& e) { listed(e.retval); });
  screen_.listen(proxy_, [this](const AuctionGetInfoSuccess& e) { ownListed(e.retval); });
  screen_.listen(proxy_, [this](const AuctionBuySuccess&) {
    screen_.app().showTips(screen_.texts().tip("AUCTION_PRE_BUY_SUCCESS"));
    proxy_->reload();
  });
  // The selection is dropped before drawSale, which would otherwise keep the piece chosen if the
  // role's equipment still held it.
  screen_.listen(proxy_, [this](const AuctionSellSuccess&) {
    selected_.reset();
    selectedCell_.reset();
    salePanel_->find<Widget>("noEquip")->setVisible(true);
    drawSale();
  });
  // The cancel button stands in both lists, so the one on screen is the one fetched again.
  screen_.listen(
      proxy_, [this](const AuctionCancelSuccess&) { own_ ? proxy_->getInfo() : proxy_->reload(); });
  screen_.listen(proxy_, [this](const AuctionLoadFailed&) { screen_.restoreTab(); });
  // A level's page follows what others list and buy while it is shown, at each heartbeat.
  if (auto* heartbeat = HeartBeatProxy::ofSignedIn(screen_.app())) {
    screen_.listen(*heartbeat, [this](const HeartbeatRead&) {
      if (showingLevelList()) proxy_->refresh();
    });
  }
  // The tab is checked again here because the player may have left it between the heartbeat and
  // this reply. A list equal to the one shown is dropped, which spares a redraw at each quiet
  // heartbeat.
  screen_.listen(proxy_, [this](const AuctionListRefreshed& e) {
    const Value& list = e.retval["list"];
    // An emptied page past the first waits for the player to turn back.
    if (!showingLevelList() || !list.isList() || list == listings_) return;
    if (list.empty() && proxy_->page > 1) return;
    listings_ = list;
    drawListings();
    listTable_->reload();
  });
}

// own_ changes when a reply arrives, not when a tab is tapped, so it is tested beside the screen's
// current tab. The visibility test covers a panel that is not on show.
bool AuctionTabs::showingLevelList() const {
  return !own_ && screen_.currentTab() == MapShopView::kListTab && listPanel_->visible();
}

// A level's pages hold still; the player's own short list may bounce.
void AuctionTabs::enter(int tab) {
  // The two listing tabs only send a request here; their panel is brought up by drawListings once
  // the reply is in. The sale needs no reply and is drawn at once.
  if (tab == MapShopView::kListTab) {
    listTable_->setBounce(false);
    proxy_->reload();
  } else if (tab == MapShopView::kMineTab) {
    listTable_->setBounce(true);
    proxy_->getInfo();
  } else {
    drawSale();
  }
}

// ---- Listings ----

int AuctionTabs::timeBucket(int64_t remaining) {
  // The result is the place of a text in AUCTION_SHOW_TIMES. 30 hours give 2 and 1800 seconds
  // still give 4, because the half hour is tested by doubling; 1799 seconds, or a time already
  // past, give 5.
  if (remaining >= 48 * kHour) return 1;
  if (remaining >= 24 * kHour) return 2;
  if (remaining >= 8 * kHour) return 3;
  if (remaining * 2 >= kHour) return 4;
  return 5;
}

// An empty page past the first keeps the previous page on screen.
void AuctionTabs::listed(const Value& retval) {
  const Value& list = retval["list"];
  if (list.empty() && proxy_->page > 1) {
    // turnPage has already counted up, so the page is stepped back to match the rows still shown:
    // an empty page 3 returns the count to 2. An empty page 1 is accepted below as a list with
    // nothing in it.
    --proxy_->page;
    screen_.restoreTab();
    return;
  }
  listings_ = list.isList() ? list : Value::list();
  own_ = false;
  for (const char* name : {"lblPage", "btnPrev", "btnNext"}) {
    listPanel_->find<Widget>(name)->setVisible(true);
  }
  listPanel_->find<Text>("lblPage")->setText(std::to_string(proxy_->page));
  drawListings();
  listTable_->reload(false);
}

void AuctionTabs::ownListed(const Value& retval) {
  // The whole list is kept in mine_ and filtered into listings_ when drawn. Changing the type can
  // thus bring rows back without another request, and the list needs no pager.
  mine_ = retval["my_list"].isList() ? retval["my_list"] : Value::list();
  own_ = true;
  for (const char* name : {"lblPage", "btnPrev", "btnNext"}) {
    listPanel_->find<Widget>(name)->setVisible(false);
  }
  drawListings();
  listTable_->reload(false);
}

void AuctionTabs::drawListings() {
  // listings_ is rebuilt from mine_ on every draw: type 2 keeps the listings with equip_type 2,
  // and type 0 keeps them all. It must happen before the empty notice is decided below.
  if (own_) {
    listings_ = Value::list();
    for (const Value& listing : mine_.items()) {
      if (proxy_->select_type_ == 0 || listing["equip_type"].integer() == proxy_->select_type_) {
        listings_.push(listing);
      }
    }
  }
  screen_.panelShown(own_ ? MapShopView::kMineTab : MapShopView::kListTab);
  listPanel_->setVisible(true);
  screen_.widget("shop1Panel")->setVisible(false);
  salePanel_->setVisible(false);
  // The old button is released before the new one is pressed, so the order also holds when both
  // are the same button.
  listPanel_->find<Button>(typeButton(typeShown_))->setSelected(false);
  typeShown_ = proxy_->select_type_;
  listPanel_->find<Button>(typeButton(typeShown_))->setSelected(true);
  auto* none = listPanel_->find<Text>("lblNone");
  none->setVisible(listings_.empty());
  none->setText(screen_.texts().tip(own_ ? "AUCTION_NONE_MINE" : "AUCTION_NONE_LISTED"));
}

void AuctionTabs::fillListing(TableCell& cell, size_t index) {
  if (index >= listings_.size()) return;
  const Value& listing = listings_[index];
  const auto piece = pieceOf(listing, screen_.role());
  const auto& realm = screen_.account().getRealm();
  // The player's guid counts only together with the realm: the same guid from another realm is
  // someone else's listing and gets the buy button. Without a realm, no row of a level's list
  // counts as the player's.
  const bool mine = own_ || (listing["playerguid"].integer() == screen_.role().getGUID() && realm &&
                             listing["realm"].integer() == realm->id);
  cell.find<Widget>("btnCancelAc")->setVisible(mine);
  cell.find<Widget>("btnBuyAc")->setVisible(!mine);
  cell.find<Text>("lblPrice")->setText(std::to_string(listing["price_stone"].integer()));
  auto* equipPanel = cell.find<Widget>("pnlEquip");
  equipPanel->setVisible(piece != nullptr);
  if (piece) {
    drawIcon(*equipPanel, *piece, screen_.texts());
    drawFacts(cell, *piece, "att", screen_.texts());
  }
  // The player's own listings show the exact time left, while a level's list shows just the coarse
  // range from timeBucket.
  const int64_t remaining = listing["expire_stamp"].integer() - screen_.config().now();
  cell.find<Text>("lblTime")->setText(
      own_ ? countdownText(remaining)
           : screen_.texts().listItem(TextTable::Tips, "AUCTION_SHOW_TIMES",
                                      static_cast<size_t>(timeBucket(remaining))));
}

// The purchase asks first, showing the price; the listing may be gone by then.
void AuctionTabs::buy(size_t index) {
  if (index >= listings_.size()) return;
  // The id is taken before the question is asked. A refresh may replace listings_ while the alert
  // is open, and the index could then point at another listing.
  const int64_t id = listings_[index]["id"].integer();
  Value text = screen_.texts().entry(TextTable::Tips, "ACTIVTIY_EQUIP_SHOP_BUY");
  // Entries count from 0: the second is blanked and the fifth receives the price.
  setSegment(text, 1, "");
  setSegment(text, 4, std::to_string(listings_[index]["price_stone"].integer()));
  screen_.app().showAlert({.text = std::move(text), .callback = [this, id](bool ok) {
                             if (ok) proxy_->buy(id);
                           }});
}

void AuctionTabs::pickType(int type) {
  // A page number belongs to one type's list, so a new type starts again at page 1. A level's list
  // has to be fetched for the type, while the player's own is filtered from what is already held.
  proxy_->page = 1;
  proxy_->select_type_ = type;
  if (screen_.currentTab() == MapShopView::kListTab) {
    proxy_->reload();
  } else if (screen_.currentTab() == MapShopView::kMineTab) {
    drawListings();
    listTable_->reload(false);
  }
  screen_.selectButton(screen_.currentTab());
}

void AuctionTabs::turnPage(int step) {
  if (step < 0 && proxy_->page <= 1) return;
  // A page that isn't full is taken as the last. When the last page happens to be full, one more
  // step asks for an empty page, which listed then undoes.
  if (step > 0 && listings_.size() != AuctionProxy::kPageSize) return;
  proxy_->page += step;
  proxy_->reload();
}

// ---- The sale ----

std::optional<double> AuctionTabs::parsePrice(const std::string& text) {
  const std::string_view trimmed = trim(text);
  if (trimmed.empty()) return std::nullopt;
  double value = 0;
  // The number must use up the whole trimmed text: "12.5" gives 12.5, while "12a" and "+5" give
  // nothing. from_chars also reads "inf" and "nan", which the finite test turns away. A negative
  // number passes here and is left to sell.
  const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
  if (error != std::errc() || end != trimmed.data() + trimmed.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

int64_t AuctionTabs::fee(const MapCatalogRow& region, double price) {
  // The share is rounded down and the region's base fee is the minimum. With a base of 10 and 5
  // percent, a price of 300 costs 15, while 150 gives 7.5, cut to 7, and so costs 10.
  const double share = std::floor(price * region.auction_fee_Per / 100);
  return std::max<int64_t>(region.auction_fee, static_cast<int64_t>(share));
}

// Orange pieces that no hero wears, the highest level first.
void AuctionTabs::drawSale() {
  screen_.panelShown(MapShopView::kSellTab);
  salePanel_->setVisible(true);
  listPanel_->setVisible(false);
  screen_.widget("shop1Panel")->setVisible(false);
  candidates_.clear();
  for (const auto& piece : screen_.role().getEquips()) {
    if (piece->getClass() == kSaleClass && piece->getWearer() == 0) candidates_.push_back(piece);
  }
  // The stable sort keeps pieces of equal level in the role's own order, so they don't change
  // places between draws.
  std::stable_sort(candidates_.begin(), candidates_.end(), [](const auto& a, const auto& b) {
    return a->getBasicData().level > b->getBasicData().level;
  });
  // The chosen piece survives a tab switch while it is still the player's to sell.
  selectedCell_.reset();
  if (selected_) {
    // The chosen piece is matched by id, not by pointer or old position, since the list has just
    // been rebuilt and its row may have moved.
    const auto at = std::find_if(candidates_.begin(), candidates_.end(), [&](const auto& piece) {
      return piece->getId() == selected_->getId();
    });
    if (at == candidates_.end()) {
      selected_.reset();
    } else {
      selectedCell_ = static_cast<size_t>(at - candidates_.begin());
    }
  }
  // The first notice covers the form while nothing is chosen; the second appears when there is
  // nothing to sell at all.
  salePanel_->find<Widget>("noEquip")->setVisible(!selected_);
  salePanel_->find<Widget>("lblNoEquipDesc")->setVisible(candidates_.empty());
  saleTable_->reload(false);
}

void AuctionTabs::fillCandidate(TableCell& cell, size_t index) {
  if (index >= candidates_.size()) return;
  auto* panel = cell.find<Widget>("pnlEquip");
  drawIcon(*panel, *candidates_[index], screen_.texts());
  // With nothing selected the optional is empty and equals no index, so no cell is marked.
  panel->find<Widget>("imgClicked")->setVisible(selectedCell_ == index);
}

void AuctionTabs::select(size_t index) {
  if (index >= candidates_.size()) return;
  // The mark is moved directly on the two cells, without reloading the table. A row with no cell
  // at the moment gives null and is skipped; fillCandidate sets its mark when it is filled again.
  if (selectedCell_) {
    if (TableCell* old = saleTable_->cellAt(*selectedCell_)) {
      old->find<Widget>("imgClicked")->setVisible(false);
    }
  }
  selectedCell_ = index;
  if (TableCell* cell = saleTable_->cellAt(index))
    cell->find<Widget>("imgClicked")->setVisible(true);
  selected_ = candidates_[index];
  showSelected();
}

// Needs selected_ to be set, as select does just before the call.
void AuctionTabs::showSelected() {
  Widget* sale = salePanel_->find<Widget>("pnlSell");
  salePanel_->find<Widget>("noEquip")->setVisible(false);
  auto* equipPanel = sale->find<Widget>("pnlEquip");
  drawIcon(*equipPanel, *selected_, screen_.texts());
  equipPanel->find<Widget>("imgClicked")->setVisible(false);
  drawFacts(*sale, *selected_, "attPnl", screen_.texts());
  // A piece of a level no region auctions has no fee; it is judged by none but its own.
  const MapCatalogRow* region = feeRegion();
  // The fee starts at the region's base and grows with the price typed. Emptying the field
  // afterwards doesn't disturb it, because priceChanged ignores a text without a number.
  showFee(region ? region->auction_fee : 0);
  sale->find<TextField>("lblPriceInput")->setText("");
}

const MapCatalogRow* AuctionTabs::feeRegion() const {
  if (!selected_) return nullptr;
  const int level = selected_->getBasicData().level;
  // The first region whose auction level equals the piece's level sets the fee.
  for (const MapCatalogRow& row : screen_.role().data().content->maps().regions()) {
    if (row.auction_equip_level == level) return &row;
  }
  return nullptr;
}

void AuctionTabs::priceChanged(const std::string& text) {
  const MapCatalogRow* region = feeRegion();
  const auto price = parsePrice(text);
  // While the text is no number, the last fee stays on show: "300" followed by "300x" leaves the
  // fee for 300.
  if (!region || !price) return;
  showFee(fee(*region, *price));
}

void AuctionTabs::showFee(int64_t fee) {
  // The number is kept beside its label because sell compares the price with it.
  fee_ = fee;
  salePanel_->find<Text>("lblBaoGuan")->setText(std::to_string(fee));
}

void AuctionTabs::refuse(const char* key) {
  screen_.app().showAlert({.text = Value(screen_.texts().tip(key))});
}

void AuctionTabs::sell() {
  // The checks go from the missing piece to the missing price to the fee, and the first that fails
  // gives the message.
  if (!selected_) return refuse("AUCTION_SELL_3");
  Widget* sale = salePanel_->find<Widget>("pnlSell");
  const auto price = parsePrice(sale->find<TextField>("lblPriceInput")->text());
  if (!price) return refuse("AUCTION_SELL_2");
  // The price must be above the fee: with a fee of 10, a price of 10 is refused and 10.5 goes
  // through. Even at a fee of 0 this turns away zero and negative prices.
  if (static_cast<double>(fee_) >= *price) return refuse("AUCTION_SELL_1");
  proxy_->sell(selected_->getId(), *price);
}

}  // namespace hm
