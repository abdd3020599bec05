/*
 * Shows one ranking board at a time, chosen by tabs that are cloned from a button for each catalog
 * entry. `showCatalog` marks the tab and takes the board from the ladder service's cache or asks
 * for it; a fetched board comes back through the listener of `onCreate`. Both ways set `board_`
 * and `rows_` and then call `showRanks`, which draws the player's own place and reloads the table.
 * Tabs count from 1 throughout, so 0 in `tab_` means none chosen yet.
 */
#include "app/views/challenge/LadderView.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/frame/TextTables.h"
#include "app/models/Role.h"
#include "app/proxys/challenge/LadderProxy.h"
#include "app/views/challenge/ChallengeScreens.h"
#include "app/views/common/RankPlace.h"
#include "app/views/common/TemplateCell.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"

namespace hm {

HM_REGISTER_SCREEN(LadderView);

namespace {

constexpr float kTabGap = 10;
// The last place that still goes into `lblLadder`; from 100 on, `lblLadder1` is used.
constexpr int64_t kNearPlaces = 99;
const Color kTabPlain{255, 214, 120, 255};
const Color kTabChosen{70, 40, 20, 255};

}  // namespace

// The order of the tests matters, since medal places also lie within the near range. Place 0 gives
// None, 2 gives Medal, 4 and 99 give Near, and 100 gives Far.
LadderView::PlaceLook LadderView::placeLook(int64_t place) {
  if (place <= 0) return PlaceLook::None;
  if (RankPlace::medalled(place)) return PlaceLook::Medal;
  return place <= kNearPlaces ? PlaceLook::Near : PlaceLook::Far;
}

void LadderView::onCreate() {
  createUILayer("challenge/ladderView");
  initTopPanel();
  ladder_ = &app().sharedProxy<LadderProxy>();
  catalog_ = texts().entry(TextTable::Msg, "LADDER_CATALOG");
  auto* templ = widget<Button>("btnPage");
  templ->setVisible(false);
  Widget* pages = widget("pageList");
  const float step = templ->contentSize().width + kTabGap;
  for (size_t i = 0; i < catalog_.size(); ++i) {
    std::unique_ptr<Widget> copy = templ->cloneWidget();
    copy->clearLayoutParams();
    copy->setVisible(true);
    copy->setName("btnPage" + std::to_string(i + 1));
    copy->setAnchor({0, 0});
    copy->setPosition(step * static_cast<float>(i), 0);
    copy->find<Text>("lblDesc")->setText(catalog_[i]["desc"].text());
    copy->onTap([this, i] { showCatalog(i + 1); });
    // The cast holds because the copy is cloned from a `Button`. The pointer is kept before the
    // copy moves to the page list, which then owns the tab.
    tabs_.push_back(static_cast<Button*>(copy.get()));
    pages->addChild(std::move(copy));
  }
  listen(*ladder_, [this](const GetListByNameSuccess& board) {
    // An answer without content changes nothing, so the screen keeps what it shows.
    if (!board.retval.present()) return;
    board_ = board.retval;
    rows_ = board_["list"];
    showRanks();
  });
  list_ = widget<TableView>("svList");
  // The table puts several entries on a line, yet count and fill still go by entry, not by line.
  list_->setCellsAcross(kColumns);
  TemplateCell::useTemplate(*list_, "templatePanel",
                            {.count = [this] { return rows_.size(); },
                             .fill = [this](Widget& cell, size_t i) { fillEntry(cell, i); }});
  // Name, level, portrait and frame come from the role and are set once here; place and value
  // depend on the board and are left to `showRanks`.
  Widget* mine = widget("myLadder");
  mine->find<Text>("lblLevel")->setText(texts().formatMsg("LEVEL_STRING", {role().getLevel()}));
  mine->find<Text>("lblName")->setText(role().getCharName());
  challenge::showHead(*this, mine->find<ImageView>("imgIcon"), role().record()["head"].integer());
  challenge::showFrame(*this, mine->find<ImageView>("imgFrame"),
                       role().record()["frame"].integer());
  mine->find<Widget>("lblLadder")->setVisible(false);
  mine->find<Widget>("imgLadder")->setVisible(false);
  const int64_t area = role().record()["area_id"].integer(1);
  widget<Text>("lblViewTitle")->setText(texts().formatMsg("AREA_DESC", {area}));
  widget<Text>("lblViewTitle1")
      ->setText(texts().formatMsg("REALM_DESC", {area, role().record()["realm_id"].integer(1)}));
}

void LadderView::update(const Value& data) {
  const int64_t index = data["index"].integer(0);
  // With four catalog entries, indexes 2 to 5 open tabs 1 to 4. Both 0, which stands for a missing
  // index, and 6 fall back to tab 1.
  const bool known = index >= 2 && index <= static_cast<int64_t>(catalog_.size()) + 1;
  showCatalog(known ? static_cast<size_t>(index - 1) : 1);
}

void LadderView::showCatalog(size_t tab) {
  if (tab < 1 || tab > tabs_.size()) return;
  // Skipped on the first call, when `tab_` is still 0. Choosing the current tab again clears its
  // mark and sets it anew below.
  if (tab_ >= 1 && tab_ <= tabs_.size()) {
    Button* old = tabs_[tab_ - 1];
    old->find<Widget>("imgSelect")->setVisible(false);
    old->setSelected(false);
    old->find<Text>("lblDesc")->setTextColor(kTabPlain);
    old->setLocalZ(0);
  }
  tab_ = tab;
  Button* chosen = tabs_[tab - 1];
  chosen->find<Widget>("imgSelect")->setVisible(true);
  chosen->setSelected(true);
  chosen->find<Text>("lblDesc")->setTextColor(kTabChosen);
  chosen->setLocalZ(1);  // the chosen tab stands over its neighbours
  // Emptied first so that, while a board is being fetched, the table doesn't show the previous
  // tab's entries under the new tab.
  rows_ = Value::list();
  const Value& entry = catalog_[tab - 1];
  const std::string name = entry["name"].text();
  if (const Value* cached = ladder_->cached(name)) {
    board_ = *cached;
    rows_ = board_["list"];
  } else {
    // Nothing is returned here; the listener fills `rows_` when the answer arrives and draws
    // again.
    ladder_->getLadder(name);
  }
  widget("pnlNote")->find<Text>("lblDesc")->setText(entry["text"].text());
  showRanks();
}

void LadderView::showRanks() {
  // Before any board has arrived the own place stays untouched, but the table is still reloaded to
  // match `rows_`.
  if (board_.present()) {
    Widget* mine = widget("myLadder");
    const int64_t place = board_["my_ladder"].integer();
    auto* value = mine->find<Text>("lblDesc");
    value->setText(board_["val"].text());
    auto* near = mine->find<Text>("lblLadder");
    auto* far = mine->find<Text>("lblLadder1");
    auto* medalImage = mine->find<ImageView>("imgLadder");
    // All three are hidden first, because the previous board may have used another one than the
    // case below shows.
    near->setVisible(false);
    far->setVisible(false);
    medalImage->setVisible(false);
    switch (placeLook(place)) {
      case PlaceLook::None:
        // Without a place, the tip replaces the value written above.
        value->setText(texts().tip("LADDER_0"));
        break;
      case PlaceLook::Medal:
        medalImage->setPicture(RankPlace::medal(place));
        medalImage->setVisible(true);
        break;
      case PlaceLook::Near:
        near->setText(std::to_string(place));
        near->setVisible(true);
        break;
      case PlaceLook::Far:
        far->setText(std::to_string(place));
        far->setVisible(true);
        break;
    }
  }
  list_->reload(false);
}

void LadderView::fillEntry(Widget& cell, size_t index) {
  if (index >= rows_.size()) return;
  const Value& row = rows_[index];
  // The place is the row's position in the board and isn't read from the row: index 0 is place 1.
  // The service's order is therefore the ranking.
  const auto place = static_cast<int64_t>(index + 1);
  RankPlace::show(*cell.find<ImageView>("imgLadder"), *cell.find<Text>("lblLadder"), place);
  cell.find<Text>("lblLevel")->setText(texts().formatMsg("LEVEL_STRING", {row["level"].toInt()}));
  cell.find<Text>("lblName")->setText(row["char_name"].text());
  cell.find<Text>("lblDesc")->setText(row["val"].text());
  challenge::showHead(*this, cell.find<ImageView>("imgIcon"), row["head"].integer());
  challenge::showFrame(*this, cell.find<ImageView>("imgFrame"), row["frame"].integer());
}

}  // namespace hm
