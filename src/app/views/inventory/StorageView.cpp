/*
 * Shows the player's items and equipment in a tabbed grid, with a detail panel for the selected
 * entry and buttons to use or sell it. showTab() sets catalog_ and fillList() rebuilds list_ from
 * the role, while selectItemByIdx() copies one entry into selected_, from which showDetail() and
 * both buttons work. Because selected_ is a copy, it outlives a rebuilt list. The popups get this
 * screen's own proxy_, so their success events come back here and refresh the list and the detail.
 */
#include "app/views/inventory/StorageView.h"

#include <algorithm>

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/frame/TextTables.h"
#include "app/models/Config.h"
#include "app/models/Equip.h"
#include "app/models/GameData.h"
#include "app/models/Hero.h"
#include "app/models/Item.h"
#include "app/models/Role.h"
#include "app/proxys/inventory/ItemProxy.h"
#include "app/views/common/TemplateCell.h"
#include "app/views/heroes/HeroArt.h"
#include "app/views/inventory/ItemQuantityPopups.h"
#include "base/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "tables/HeroRow.h"
#include "tables/content/ContentTables.h"
#include "tables/content/EquipTables.h"
#include "tables/content/ItemTable.h"

namespace hm {

HM_REGISTER_SCREEN(StorageView);

namespace {
constexpr Size kCellSize{110, 110};
constexpr int kColumns = 4;
constexpr Color kTabSelected{224, 172, 34, 255};
// The item catalog that can be used from here; the use button's state and useTouched() both test
// it.
constexpr int kUsable = 5;
constexpr int kStars = 5;

// Which catalogs a tab shows; tab 0 shows every catalog.
bool inTab(int tab, int catalog) {
  switch (tab) {
    case 0:
      return true;
    case 1:
      return catalog == 2 || catalog == 4;
    case 2:
      return catalog == 3 || catalog == 5;
    case 3:
      return catalog == 1;
    // The remaining tabs match no item; fillList() fills the equipment tab from the player's
    // pieces without asking here.
    default:
      return false;
  }
}

std::string pieceIcon(const Equip& piece) {
  return "images/equip/" + std::to_string(piece.getBasicData().icon) + ".png";
}

void showStars(Widget& holder, int stars) {
  for (int i = 1; i <= kStars; ++i) {
    holder.find("star" + std::to_string(i))->setVisible(i <= stars);
  }
}
}  // namespace

void StorageView::onCreate() {
  createUILayer("inventory/storageView");
  widget("cellTemplate")->setVisible(false);
  grid_ = widget<TableView>("tvItems");
  grid_->setCellsAcross(kColumns);
  grid_->setSource({
      .count = [this] { return list_.size(); },
      .cellSize = [](size_t) { return kCellSize; },
      .fillCell = [this](TableCell& cell, size_t index) { fillCell(cell, index); },
  });
  grid_->onCellTouched([this](TableCell& cell) {
    // Cells count from 0 and positions from 1, so cell 0 selects position 1. The reload then moves
    // the selection mark.
    selectItemByIdx(cell.index() + 1);
    grid_->reload();
  });
  onTap("btnUse", [this] { useTouched(); });
  onTap("btnSell", [this] { sellTouched(); });
  onTap("btnClose", [this] { close(); });
  for (int tag = 1; tag <= kTabs; ++tag) {
    // Button tags start at 1 and tabs at 0, so btn_team_1 opens tab 0.
    onTap("btn_team_" + std::to_string(tag), [this, tag] { showTab(tag - 1); });
  }
  proxy_ = app().createProxy<ItemProxy>();
  // This refreshes the grid only; the selected entry and its detail stay.
  listen(role(), [this](const ItemsChanged&) { fillList(); });
  // The sold item stays selected even when its stack is gone: the detail then shows 0 and the sell
  // button goes off.
  listen(proxy_, [this](const ItemSellSuccess&) {
    fillList();
    showDetail();
  });
  listen(proxy_, [this](const ItemUseSuccess&) {
    fillList();
    // Selected again by position and not by item: if a used-up stack leaves the list, the entry
    // that moved into its place is chosen, or the first one when the position is past the end.
    selectItemByIdx(selectItemIdx_);
  });
  initTopPanel();
}

void StorageView::update(const Value& /*data*/) {
  // The tab comes first, because selecting reads the list that showTab() fills.
  showTab(0);
  selectItemByIdx(1);
}

void StorageView::showTab(int tab) {
  catalog_ = std::clamp(tab, 0, kEquipmentTab);
  for (int tag = 1; tag <= kTabs; ++tag) {
    auto* button = widget("btn_team_" + std::to_string(tag));
    const bool chosen = tag == catalog_ + 1;
    button->find("img_select")->setVisible(chosen);
    button->find("img_normal")->setVisible(!chosen);
    button->find<Text>("lblName" + std::to_string(tag))
        ->setTextColor(chosen ? kTabSelected : Color::white());
    button->setLocalZ(chosen ? 1 : 0);
  }
  // Only the list follows the tab; selected_ and the detail remain until something new is
  // selected.
  fillList();
}

void StorageView::fillList() {
  list_.clear();
  const GameData& data = role().data();
  if (catalog_ == kEquipmentTab) {
    // An equipment entry holds the piece itself and an item entry just an id, so a set piece is
    // what tells the two kinds apart everywhere below.
    for (const auto& piece : role().getEquips()) list_.push_back({.piece = piece});
  } else {
    for (const Item& item : role().getItems()) {
      // Stacks that have run out are not listed.
      if (item.getAmount() > 0 && inTab(catalog_, item.getCatalog(data))) {
        list_.push_back({.itemId = item.getId()});
      }
    }
  }
  grid_->reload();
  widget("lblEmpty")->setVisible(list_.empty());
}

bool StorageView::sameEntry(const Entry& a, const Entry& b) const {
  // Pieces match by their id and items by theirs; a piece never matches an item.
  if (a.piece || b.piece) return a.piece && b.piece && a.piece->getId() == b.piece->getId();
  return a.itemId == b.itemId;
}

void StorageView::fillCell(TableCell& cell, size_t index) {
  Widget& content = TemplateCell::contentOf(cell, *widget("cellTemplate"));
  const Entry& entry = list_[index];
  // The mark compares contents and not positions, so it stays on the right entry after the list is
  // rebuilt.
  drawEntry(content, role(), entry, selected_ && sameEntry(*selected_, entry));
}

void StorageView::drawEntry(Widget& content, const Role& role, const Entry& entry, bool selected) {
  auto* amount = content.find<Text>("lblAmount");
  content.find("imgSelected")->setVisible(selected);
  if (entry.piece) {
    const Equip& piece = *entry.piece;
    // Each branch also sets what the other one shows, because a cell that drew a piece may draw an
    // item next.
    amount->setVisible(false);
    content.find<ImageView>("imgIcon")->setPicture(pieceIcon(piece));
    content.find<ImageView>("imgFrame")->setPicture(HeroArt::itemFrame(piece.getClass()));
    content.find("lblLevel")->setVisible(true);
    content.find<Text>("lblLevel")->setText(std::to_string(piece.getLevel()));
    content.find("lblStage")->setVisible(piece.getStage() > 0);
    content.find<Text>("lblStage")->setText("+" + std::to_string(piece.getStage()));
    content.find("imgEquipIn")->setVisible(piece.getWearer() > 0);
    showStars(*content.find("stars"), piece.getStar());
    return;
  }
  const ItemRow* row = role.data().content->items().item(entry.itemId);
  amount->setVisible(true);
  amount->setText(std::to_string(role.itemAmount(entry.itemId)));
  // An item with no table row still gets a picture name from its id, and the frame of class 1.
  content.find<ImageView>("imgIcon")->setPicture(
      "images/items/" + std::to_string(row ? row->icon : entry.itemId) + ".png");
  content.find<ImageView>("imgFrame")->setPicture(HeroArt::itemFrame(row ? row->class_ : 1));
  for (const char* hidden : {"lblLevel", "lblStage", "imgEquipIn"}) {
    content.find(hidden)->setVisible(false);
  }
  showStars(*content.find("stars"), 0);
}

// An empty tab selects nothing: the detail is cleared and nothing can be used or sold.
void StorageView::selectItemByIdx(size_t position) {
  // The position is kept as asked for, even when the line below falls back to the first entry.
  selectItemIdx_ = position;
  if (list_.empty()) {
    selected_.reset();
    clearDetail();
    return;
  }
  // Position 0 or one past the end selects the first entry: with 3 entries, 4 gives 1.
  const size_t at = position >= 1 && position <= list_.size() ? position : 1;
  selected_ = list_[at - 1];
  showDetail();
}

void StorageView::clearDetail() {
  widget("detailPanel")->setVisible(false);
  widget<Button>("btnUse")->setEnabled(false);
  widget<Button>("btnSell")->setEnabled(false);
}

void StorageView::showDetail() {
  if (!selected_) return clearDetail();
  widget("detailPanel")->setVisible(true);
  if (selected_->piece) {
    showEquipDetail(*selected_->piece);
  } else {
    showItemDetail(selected_->itemId);
  }
}

void StorageView::showItemDetail(int itemId) {
  const ItemRow* row = role().data().content->items().item(itemId);
  auto* detail = widget("detailPanel");
  detail->find<Text>("lblName")->setText(row ? row->name : std::to_string(itemId));
  detail->find<Text>("lblDesc")->setText(row ? row->desc : std::string());
  detail->find<ImageView>("imgIcon")->setPicture("images/items/" +
                                                 std::to_string(row ? row->icon : itemId) + ".png");
  detail->find<ImageView>("imgFrame")->setPicture(HeroArt::itemFrame(row ? row->class_ : 1));
  detail->find<Text>("lblAmountTitle")->setText(texts().msg("AMOUNT"));
  detail->find("lblAmount")->setVisible(true);
  detail->find<Text>("lblAmount")->setText(std::to_string(role().itemAmount(itemId)));
  detail->find<Text>("lblPrice")->setText(std::to_string(row ? row->price : 0));
  for (const char* hidden : {"lblOwner", "lblLevel", "lblStage"}) {
    detail->find(hidden)->setVisible(false);
  }
  showStars(*detail->find("stars"), 0);
  // Selling needs a table row, a price other than 0 and at least one in stock; using needs only
  // the usable catalog.
  widget<Button>("btnUse")->setEnabled(row && row->catalog == kUsable);
  widget<Button>("btnSell")->setEnabled(row && row->price != 0 && role().itemAmount(itemId) > 0);
}

void StorageView::showEquipDetail(const Equip& piece) {
  auto* detail = widget("detailPanel");
  auto* name = detail->find<Text>("lblName");
  name->setText(piece.getName());
  name->setTextColor(Config::starColorOnPaper(piece.getClass()));
  detail->find<ImageView>("imgIcon")->setPicture(pieceIcon(piece));
  detail->find<ImageView>("imgFrame")->setPicture(HeroArt::itemFrame(piece.getClass()));
  detail->find("lblLevel")->setVisible(true);
  detail->find<Text>("lblLevel")->setText(std::to_string(piece.getLevel()));
  detail->find("lblStage")->setVisible(piece.getStage() > 0);
  detail->find<Text>("lblStage")->setText("+" + std::to_string(piece.getStage()));
  showStars(*detail->find("stars"), piece.getStar());
  auto* owner = detail->find<Text>("lblOwner");
  owner->setVisible(true);
  // A wearer who is not found among the role's heroes reads as not worn.
  const Hero* wearer = role().getHeroByHeroId(piece.getWearer());
  owner->setText(piece.getWearer() > 0 && wearer
                     ? formatText(texts().tip("EQUIPMENT_ON_HERO"), {wearer->getName()})
                     : texts().tip("EQUIPMENT_NOT_ON_HERO"));
  detail->find("lblAmount")->setVisible(false);
  // The amount means nothing for a piece, so its title line names the hero the piece is limited
  // to, or stays empty.
  const HeroRow* exclusive = piece.getBasicHero();
  detail->find<Text>("lblAmountTitle")
      ->setText(exclusive ? texts().msg("EQUIP_LIMIT") + exclusive->getName() : std::string());
  std::string lines;
  const Value& sheet = texts().entry(TextTable::Tips, "HERO_ATTRIBUTE_OBJ");
  // Builds one line per attribute. idx counts from 1, so 3 reads sheet[2]; a value of 12 ends in
  // "12%" when the entry's type is 2 and in "12" otherwise, with a plus sign before it for
  // enchantments.
  auto describe = [&sheet](const AttributeValue& value, const char* sign) {
    const Value& entry = sheet[static_cast<size_t>(value.idx - 1)];
    return entry["str"].text() + "：" + sign + Value(value.val).text() +
           (entry["type"].toInt() == 2 ? "%" : "") + "\n";
  };
  for (const AttributeValue& value : piece.getAttribute()) lines += describe(value, "");
  const auto enchant = piece.getEnchant();
  // The heading appears only when there are enchantment lines to follow.
  if (!enchant.empty()) lines += texts().tip("ADD_ATTRIBUTE") + "\n";
  for (const AttributeValue& value : enchant) lines += describe(value, "+");
  detail->find<Text>("lblDesc")->setText(lines);
  detail->find<Text>("lblPrice")->setText(std::to_string(piece.getBasicData().sell_price));
  // Equipment is neither used nor sold from this screen; useTouched() and sellTouched() turn a
  // piece away as well.
  widget<Button>("btnUse")->setEnabled(false);
  widget<Button>("btnSell")->setEnabled(false);
}

void StorageView::useTouched() {
  if (!selected_ || selected_->piece) return;
  const ItemRow* row = role().data().content->items().item(selected_->itemId);
  if (!row || row->catalog != kUsable) return;
  // Types 1, 4, 5 and 6 open the quantity popup, which itself limits type 6 to one at a time.
  // Types 2 and 3 lead to the hero screen instead, and other types do nothing.
  switch (row->type) {
    case 1:
    case 4:
    case 5:
    case 6:
      app().showModal<itemUseView>({.proxy = proxy_, .itemId = selected_->itemId});
      break;
    case 3:
      app().showModal("HerosView", {{"index", 1}});
      break;
    case 2:
      app().showModal("HerosView", {{"index", 0}, {"select_equip_idx", 6}});
      break;
    default:
      break;
  }
}

void StorageView::sellTouched() {
  // The amount is read again here because the stack may have run out since the detail was drawn.
  if (!selected_ || selected_->piece || role().itemAmount(selected_->itemId) <= 0) return;
  app().showModal<ItemSellView>({.proxy = proxy_, .itemId = selected_->itemId});
}

}  // namespace hm
