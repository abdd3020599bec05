/*
 * Runs three pages over one equipment service: melting pieces, buying offers and swapping two
 * pieces. Both update() forms end in showPage(), one after asking for the melting information and
 * the other with it at hand. The melt and swap pages share the grid, list_ and selection_, which
 * buildGrid() refills whenever one of them is shown; page_ tells the shared methods which slots to
 * draw and how many may be filled. The exchange page draws its cards from data_, which the
 * service's events keep current. busy_ holds back a new melt while the slots flash.
 */
#include "app/views/inventory/MeltingView.h"

#include <algorithm>

#include "app/frame/Alerts.h"
#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/frame/TextTables.h"
#include "app/models/Config.h"
#include "app/models/Equip.h"
#include "app/models/GameData.h"
#include "app/models/MapData.h"
#include "app/models/Role.h"
#include "app/proxys/inventory/EquipProxy.h"
#include "app/views/common/TemplateCell.h"
#include "app/views/heroes/HeroArt.h"
#include "engine/actions/Action.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "tables/content/ContentTables.h"
#include "tables/content/EquipTables.h"
#include "tables/content/MapTables.h"

namespace hm {

HM_REGISTER_SCREEN(MeltingView);

namespace {
constexpr Size kCellSize{100, 100};
constexpr int kColumns = 4;
constexpr int kRefineStone = 2001;
constexpr double kMeltSeconds = 0.6;
constexpr int kLevelsPerStone = 5;
constexpr float kOfferStep = 140;
constexpr int kStars = 5;

// Draws a grid cell, a slot or an offer card. A null piece makes an empty slot: icon, level and
// stars are hidden and the frame falls back to class 1.
void showPiece(Widget& widget, const Equip* piece) {
  widget.find("imgIcon")->setVisible(piece != nullptr);
  widget.find("lblLevel")->setVisible(piece != nullptr);
  widget.find<ImageView>("imgFrame")->setPicture(HeroArt::itemFrame(piece ? piece->getClass() : 1));
  // The stars are optional, so a layout without them can be drawn too.
  if (auto* stars = widget.findOptional<Widget>("stars")) {
    for (int i = 1; i <= kStars; ++i) {
      stars->find("star" + std::to_string(i))->setVisible(piece && i <= piece->getStar());
    }
  }
  if (!piece) return;
  widget.find<ImageView>("imgIcon")->setPicture(
      "images/equip/" + std::to_string(piece->getBasicData().icon) + ".png");
  widget.find<Text>("lblLevel")->setText(std::to_string(piece->getLevel()));
}
}  // namespace

void MeltingView::onCreate() {
  createUILayer("inventory/meltingView");
  widget("offerTemplate")->setVisible(false);
  // Nothing shows until the melting information is there.
  for (const char* page : {"meltPnl", "exchangePnl", "swapPnl", "gridPnl"}) {
    widget(page)->setVisible(false);
  }
  grid_ = widget<TableView>("tvEquips");
  grid_->setCellsAcross(kColumns);
  grid_->setSource({
      .count = [this] { return list_.size(); },
      .cellSize = [](size_t) { return kCellSize; },
      .fillCell = [this](TableCell& cell, size_t index) { fillCell(cell, index); },
  });
  grid_->onCellTouched([this](TableCell& cell) { toggle(cell.index()); });
  for (int page = 1; page <= 3; ++page) {
    onTap("btnPage" + std::to_string(page), [this, page] { showPage(static_cast<Page>(page)); });
  }
  for (size_t slot = 1; slot <= kMeltSlots; ++slot) {
    onTap("itemPnl" + std::to_string(slot), [this, slot] {
      // Slot n shows selection_[n - 1], so a tap removes that piece and the later ones move up:
      // slot 2 of A, B, C leaves A, C. A tap on an empty slot does nothing.
      if (slot <= selection_.size()) {
        selection_.erase(selection_.begin() + static_cast<std::ptrdiff_t>(slot - 1));
        grid_->reload();
        showSlots();
      }
    });
  }
  for (size_t slot = 1; slot <= kSwapSlots; ++slot) {
    onTap("swapPnl" + std::to_string(slot), [this, slot] {
      if (slot <= selection_.size()) {
        selection_.erase(selection_.begin() + static_cast<std::ptrdiff_t>(slot - 1));
        grid_->reload();
        showSlots();
      }
    });
  }
  onTap("btnMelting", [this] { melt(); });
  onTap("btnRefresh", [this] { proxy_->melting_refresh(widget("btnRefresh")); });
  onTap("btnChange", [this] {
    // Both pieces must be there, since the request reads the first two entries of selection_.
    if (selection_.size() != kSwapSlots) return;
    proxy_->change({selection_[0]->getId(), selection_[1]->getId()}, widget("btnChange"));
  });
  onTap("btnClose", [this] { close(); });
  // The best equipment a swap can bring follows the furthest region reached.
  const auto& maps = role().getMapList();
  // With no maps, or a region the table does not know, the note shows level 0.
  const MapCatalogRow* region =
      maps.empty() ? nullptr : role().data().content->maps().region(maps.back().getCatalog());
  widget<Text>("lblNote")->setText(
      texts().formatMsg("MELTING_SWAP_NOTE", {region ? region->auction_equip_level : 0}));
}

void MeltingView::update(const Value& data) {
  // The first call wins: once a service is set, a later call by name changes nothing.
  if (proxy_) return;
  auto shared = app().createProxy<EquipProxy>(true);
  // A missing index means page 1, and others are brought into range, so 7 opens page 3.
  const Page page = static_cast<Page>(std::clamp(data["index"].toInt(1), 1, 3));
  proxy_ = shared;
  listen(*shared, [this, page](const MeltingGetInfoSuccess& event) {
    data_ = event.info;
    showPage(page);
  });
  listenTo(*shared);
  // Sent last, so that the listeners are in place when the answer comes; until then the panels
  // stay hidden.
  shared->meltingInfo();
}

void MeltingView::update(const Params& params) {
  // The service is taken only when there is none yet, which keeps the listeners single; the data
  // and the page are replaced on each call.
  if (!proxy_ && params.proxy) {
    proxy_ = params.proxy;
    hold(proxy_);
    listenTo(*proxy_);
  }
  data_ = params.data;
  showPage(params.index);
}

void MeltingView::listenTo(EquipProxy& proxy) {
  listen(proxy, [this](const MeltingRefreshSuccess& event) {
    // The new offers are stored on whichever page is open; the exchange page draws them now or
    // when it is next shown.
    data_.list = event.list;
    data_.times = event.times;
    if (page_ == Page::Exchange) showExchange();
  });
  listen(proxy, [this](const MeltingExchangeSuccess& event) {
    // idx counts from 1, so 3 marks list[2]; a number outside the list is ignored.
    if (event.idx >= 1 && static_cast<size_t>(event.idx) <= data_.list.size()) {
      data_.list[static_cast<size_t>(event.idx - 1)].isBuy = event.isBuy;
    }
    if (page_ == Page::Exchange) showExchange();
  });
  listen(proxy, [this](const MeltingSuccess&) { melted(); });
  listen(proxy, [this](const EquipChange&) {
    // The swap page is rebuilt from the player's equipment, which empties its slots as well.
    if (page_ == Page::Swap) showPage(Page::Swap);
  });
}

void MeltingView::showPage(Page page) {
  // Set before anything is drawn, because showPoints(), showSlots() and slotCount() all read
  // page_.
  page_ = page;
  for (int p = 1; p <= 3; ++p) {
    widget("btnPage" + std::to_string(p))
        ->find("imgSelect")
        ->setVisible(p == static_cast<int>(page));
  }
  widget("meltPnl")->setVisible(page == Page::Melt);
  widget("exchangePnl")->setVisible(page == Page::Exchange);
  widget("swapPnl")->setVisible(page == Page::Swap);
  widget("gridPnl")->setVisible(page != Page::Exchange);
  showPoints();
  if (page == Page::Exchange) return showExchange();
  buildGrid(page == Page::Swap);
}

void MeltingView::buildGrid(bool swap) {
  list_.clear();
  selection_.clear();
  for (const auto& piece : role().getEquips()) {
    // Worn pieces are left out of both pages, and the swap page takes pieces of kSwapClass alone.
    if (piece->getWearer() == 0 && (!swap || piece->getClass() == kSwapClass)) {
      list_.push_back(piece);
    }
  }
  // Weakest first by getPowerInit(); a stable sort keeps pieces of equal power in the order of the
  // player's list.
  std::stable_sort(list_.begin(), list_.end(), [](const auto& a, const auto& b) {
    return a->getPowerInit() < b->getPowerInit();
  });
  if (!swap) {
    // The melt page starts with the weakest pieces chosen: six out of nine, or all four when there
    // are just four. The swap page starts with empty slots.
    const size_t picked = std::min(list_.size(), kMeltSlots);
    selection_.assign(list_.begin(), list_.begin() + static_cast<std::ptrdiff_t>(picked));
  }
  // The reload follows the choice, since fillCell() marks the cells found in selection_.
  grid_->reload(false);
  showSlots();
}

void MeltingView::fillCell(TableCell& cell, size_t index) {
  Widget& content = TemplateCell::contentOf(cell, *widget("cellTemplate"));
  const auto& piece = list_[index];
  showPiece(content, piece.get());
  // The search compares pointers, which works because selection_ shares its pieces with list_.
  content.find("imgSelect")
      ->setVisible(std::find(selection_.begin(), selection_.end(), piece) != selection_.end());
}

void MeltingView::toggle(size_t index) {
  if (index >= list_.size()) return;
  const auto& piece = list_[index];
  auto found = std::find(selection_.begin(), selection_.end(), piece);
  if (found != selection_.end()) {
    selection_.erase(found);
  } else if (selection_.size() < slotCount()) {
    // With every slot filled, touching another piece changes nothing until one is taken out.
    selection_.push_back(piece);
  }
  grid_->reload();
  showSlots();
}

void MeltingView::showSlots() {
  if (page_ == Page::Swap) {
    // The price is the sum of both levels divided by kLevelsPerStone: levels 12 and 11 make 23 and
    // show 4.6, while 15 and 10 show 5.
    int64_t levels = 0;
    for (size_t slot = 1; slot <= kSwapSlots; ++slot) {
      const Equip* piece = slot <= selection_.size() ? selection_[slot - 1].get() : nullptr;
      showPiece(*widget("swapPnl" + std::to_string(slot)), piece);
      if (piece) levels += piece->getLevel();
    }
    // A whole number of stones reads without decimals; a part of one keeps them.
    widget<Text>("lblReq")->setText(Value(static_cast<double>(levels) / kLevelsPerStone).text());
    return;
  }
  // lblNumber tells what the chosen pieces would bring; an empty slot adds nothing.
  int64_t points = 0;
  for (size_t slot = 1; slot <= kMeltSlots; ++slot) {
    const Equip* piece = slot <= selection_.size() ? selection_[slot - 1].get() : nullptr;
    showPiece(*widget("itemPnl" + std::to_string(slot)), piece);
    if (piece) points += piece->getBasicData().melting;
  }
  widget<Text>("lblNumber")->setText(std::to_string(points));
}

void MeltingView::showPoints() {
  auto* icon = widget<ImageView>("imgPoints");
  auto* amount = widget<Text>("lblPoints");
  if (page_ == Page::Swap) {
    // The file name repeats the number in kRefineStone, so the two have to change together.
    icon->setPicture("images/items/2001.png");
    amount->setText(std::to_string(role().itemAmount(kRefineStone)));
  } else {
    icon->setPicture("images/herosview/melting.png");
    amount->setText(std::to_string(role().record()["melting"].integer()));
  }
}

void MeltingView::showExchange() {
  showPoints();
  const Value& config = this->config().data();
  // With 5 free refreshes and 3 used the button shows 2; once none are left it shows the plain
  // label and the price in stones.
  const int64_t free = config["melting_times"].integer() - data_.times;
  auto* refresh = widget("btnRefresh");
  widget<Text>("lblRefresh")
      ->setText(free > 0 ? texts().tip("FREE_TIMES") + std::to_string(free)
                         : texts().tip("REFRESH"));
  refresh->find("pnlRefreshPrice")->setVisible(free <= 0);
  refresh->find<Text>("lblRefreshPrice")->setText(config["melting_req_stone"].text());
  auto* area = widget("offerArea");
  // The cards are built anew on each call, so the old ones must go first or they would pile up.
  area->removeAllChildren();
  const auto& equipment = role().data().content->equipment();
  for (size_t i = 0; i < data_.list.size(); ++i) {
    const MeltingOffer& offer = data_.list[i];
    const EquipMeltingRow* row = equipment.meltingOffer(offer.meltingId);
    if (!row) continue;
    // An offer holds only a table id and its added attribute, so a piece with id 0 and no hero is
    // made just to supply the name, class, level and picture.
    auto piece = Equip::create({{"id", 0},
                                {"equip_id", row->equip_id},
                                {"equip_stage", 0},
                                {"equip_enchant", offer.addAttribute},
                                {"equip_hero", 0}},
                               role().sharedData());
    if (!piece) continue;
    auto card = widget("offerTemplate")->cloneWidget();
    card->clearLayoutParams();
    card->setAnchor({0, 0});
    card->setVisible(true);
    // Three cards to a row: index 1 lands at x 140, y 200 and index 4 at x 140, y 0. A skipped
    // offer leaves its place empty, because i counts it too.
    card->setPosition(kOfferStep * static_cast<float>(i % 3), i < 3 ? 200.f : 0.f);
    showPiece(*card, piece.get());
    auto* name = card->find<Text>("lblName");
    name->setText(piece->getName());
    name->setTextColor(Config::starColorOnPaper(piece->getClass()));
    card->find<Text>("lblPrice")->setText(std::to_string(row->melting));
    card->find("imgTaken")->setVisible(offer.isBuy != 0);
    auto* button = card->find<Widget>("btn_change");
    button->setVisible(offer.isBuy == 0);
    // Counted from 1 over data_.list and not over the cards, so a skipped offer does not shift the
    // number sent.
    const int position = static_cast<int>(i) + 1;
    onTap(*button, [this, position, button] {
      const auto at = static_cast<size_t>(position - 1);
      // Checked again at the tap, since data_.list may have changed after the card was drawn.
      if (at < data_.list.size() && data_.list[at].isBuy == 0) {
        proxy_->melting_exchange(position, button);
      }
    });
    area->addChild(std::move(card));
  }
}

void MeltingView::melt() {
  // While the last melt still flashes, or with nothing chosen, the tap is ignored.
  if (busy_ || selection_.empty()) return;
  std::vector<int> ids;
  bool precious = false;
  for (const auto& piece : selection_) {
    ids.push_back(piece->getId());
    // One piece of kSwapClass or above is enough to ask the player first.
    precious = precious || piece->getClass() >= kSwapClass;
  }
  if (!precious) return proxy_->melting(ids, widget("btnMelting"));
  // The callback keeps its own copy of the ids, so it melts the pieces the question was about even
  // if the selection has changed.
  app().showAlert({.text = texts().msg("MELTING_CLASS_TIPS"), .callback = [this, ids](bool ok) {
                     if (ok) proxy_->melting(ids, widget("btnMelting"));
                   }});
}

// The melted slots flash while the next six weakest pieces are already chosen.
void MeltingView::melted() {
  // Counted before buildGrid() replaces the selection, so only the slots that held melted pieces
  // flash.
  const size_t flashed = selection_.size();
  busy_ = true;
  showPoints();
  for (size_t slot = 1; slot <= flashed; ++slot) {
    auto* panel = widget("itemPnl" + std::to_string(slot));
    auto flash = std::make_unique<ImageView>("images/popup/item_flash.png");
    flash->setPosition(panel->contentSize().width / 2, panel->contentSize().height / 2);
    // All flashes last equally long, so the last slot alone releases busy_, one frame after its
    // animation.
    const bool last = slot == flashed;
    flash->runAction(sequence(spawn(scaleTo(kMeltSeconds, 1.6f), fadeOut(kMeltSeconds)),
                              call([this, last] {
                                if (last) nextFrame([this] { busy_ = false; });
                              }),
                              removeSelf()));
    panel->addChild(std::move(flash), 5);
  }
  // With no flash there is no action to release busy_, so it is done here.
  if (flashed == 0) busy_ = false;
  // On another page the selection is left alone; showing the melt page again rebuilds it.
  if (page_ == Page::Melt) buildGrid(false);
}

}  // namespace hm
