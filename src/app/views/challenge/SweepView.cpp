/*
 * Reveals sweep results one after another and offers the close button once the last one is shown.
 * update stores the records, shown_ says how many of them the table may display, and reveal raises
 * that number, reloads the table and slides the newest row in. The table draws through fillCell,
 * where gainsOf turns a record's texts into two lists of gains and fillRow lays each of them out
 * as icons.
 */
#include "app/views/challenge/SweepView.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/frame/TextTables.h"
#include "app/models/Config.h"
#include "app/models/Equip.h"
#include "app/models/GainList.h"
#include "app/models/Role.h"
#include "app/views/challenge/ChallengeScreens.h"
#include "app/views/common/ItemIcon.h"
#include "app/views/common/TemplateCell.h"
#include "base/Strings.h"
#include "engine/actions/Action.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"

namespace hm {

HM_REGISTER_SCREEN(SweepView);

namespace {

// The first icon of a row stands here in it; the others follow to its right.
constexpr float kFirstX = 57;
constexpr float kIconY = 78;
constexpr float kMainGap = 25;
constexpr float kExtraGap = 20;
// How far below its place a new cell starts its slide.
constexpr float kCellHeight = 400;
constexpr double kSlideSeconds = 0.2;

// Entries "itemId amount [heroId]" joined by ",".
void addItems(GainList& gains, const std::string& list, bool fromHero) {
  for (const std::string& entry : split(list, ',')) {
    const std::vector<std::string> words = splitWords(entry);
    // Entries of fewer than two words are skipped. "12 3" is 3 of item 12; in "12 3 7" the 7 is
    // passed on as the hero when fromHero is set and ignored otherwise.
    if (words.size() < 2) continue;
    gains.item(Value(words[0]).toInt(), Value(words[1]).integer(),
               fromHero && words.size() > 2 ? Value(words[2]).toInt() : 0);
  }
}

}  // namespace

SweepView::Gains SweepView::gainsOf(const Value& record,
                                    const std::shared_ptr<const GameData>& data) {
  GainList main(*data);
  addItems(main, record["inc_item"].text(), true);
  // Pieces are separated by ":", unlike items and heroes, which use ",". An entry that yields no
  // piece is left out.
  for (const std::string& entry : split(record["inc_equip"].text(), ':')) {
    if (auto piece = Equip::fromGainEntry(entry, data)) main.equipment(*piece);
  }
  for (const std::string& entry : split(record["inc_hero"].text(), ',')) {
    const std::vector<std::string> words = splitWords(entry);
    // The second word is the one used, so an entry needs at least two.
    if (words.size() >= 2) main.hero(Value(words[1]).toInt());
  }
  GainList extra(*data);
  addItems(extra, record["inc_item_extra"].text(), false);
  return {main.entries(), extra.entries()};
}

void SweepView::onCreate() {
  createUILayer("challenge/sweepView");
  widget("btnClose")->setVisible(false);
  // The icon template stays hidden in the layout; fillRow clones it and makes the copies visible.
  widget("imgItem")->setVisible(false);
  onTap("btnClose", [this] { close(); });
  list_ = widget<TableView>("svList");
  TemplateCell::useTemplate(*list_, "pnlTemplate",
                            {.count = [this] { return shown_; },
                             .fill = [this](Widget& cell, size_t i) { fillCell(cell, i); }});
}

void SweepView::update(const Value& data) {
  update(Params{.data = data["data"]});
}

void SweepView::update(const Params& params) {
  records_ = params.data["loot_list"];
  // With nothing to reveal, the button has to appear here, as reveal is otherwise what shows it.
  if (records_.empty()) {
    widget("btnClose")->setVisible(true);
    return;
  }
  reveal();
  // The first record appears without waiting. If it is the only one, reveal has already finished
  // and no timer is needed.
  if (records_.size() == 1) return;
  ticking_ = true;
  // The timer is not removed after the last record; ticking_ turns its later ticks into no-ops.
  every(kRevealSeconds, [this] {
    if (ticking_) reveal();
  });
}

void SweepView::reveal() {
  if (shown_ >= records_.size()) return;
  // Raised before the reload, because the table asks for this count while reloading.
  ++shown_;
  list_->reload(false);
  // The newest record slides up into view at the bottom of the list.
  list_->scrollToIndex(shown_ - 1);
  Widget* cell = list_->cellAt(shown_ - 1);
  // Without a cell for the newest record, the slide is skipped and the rest still runs.
  if (cell) {
    // Read after scrolling and used as the slide's target: a cell whose place is y = 900 starts at
    // 500 and moves up to 900 in 0.2 seconds.
    const Vec2 at = cell->position();
    cell->setPosition(at.x, at.y - kCellHeight);
    cell->runAction(moveTo(kSlideSeconds, at));
  }
  if (shown_ == records_.size()) {
    ticking_ = false;
    widget("btnClose")->setVisible(true);
    // With a single record pnl_1 stays visible.
    if (shown_ > 1) widget("pnl_1")->setVisible(false);
  }
}

void SweepView::fillCell(Widget& cell, size_t index) {
  if (index >= records_.size()) return;
  const Value& record = records_[index];
  cell.find<Text>("lblTimes")
      ->setText(texts().formatMsg("SWEEP_TIMES", {static_cast<int64_t>(index + 1)}));
  cell.find<Text>("lblExp")->setText(record["add_exp"].present() ? record["add_exp"].text() : "0");
  cell.find<Text>("lblGold")->setText(record["inc_gold"].present() ? record["inc_gold"].text()
                                                                   : "0");
  const Gains gains = gainsOf(record, role().sharedData());
  fillRow(*cell.find<Widget>("pnlLoot"), gains.main, kMainGap);
  fillRow(*cell.find<Widget>("pnlLoot1"), gains.extra, kExtraGap);
}

void SweepView::fillRow(Widget& row, const std::vector<GainedItemEntry>& gains, float gap) {
  // The table fills the same cell again on reloads, so the earlier icons must go or they would
  // pile up.
  row.removeAllChildren();
  auto* templ = widget<ImageView>("imgItem");
  float x = kFirstX;
  for (const GainedItemEntry& gain : gains) {
    std::unique_ptr<Widget> copy = templ->cloneWidget();
    copy->clearLayoutParams();
    copy->setVisible(true);
    copy->setPosition(x, kIconY);
    // Each icon starts where the last one ended plus the gap: with icons 80 wide and a gap of 25
    // they stand at 57, 162 and 267.
    x += copy->contentSize().width + gap;
    // Taken before the move hands the copy to the row, since `copy` is empty afterwards.
    auto* icon = static_cast<ImageView*>(copy.get());
    row.addChild(std::move(copy));
    ItemIcon::bind(*this, *icon, gain);
    if (auto* name = icon->findOptional<Text>("lblName")) name->setText(gain.name);
  }
}

}  // namespace hm
