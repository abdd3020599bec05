#include "app/views/challenge/SweepView.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/frame/TextTables.h"
#include "app/models/Config.h"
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

constexpr float kFirstX = 57;
constexpr float kMainGap = 25;
constexpr float kExtraGap = 20;
constexpr float kCellHeight = 400;
constexpr double kSlideSeconds = 0.2;

void addEntries(std::vector<std::string>& out, const std::string& list, char separator,
                const std::function<std::string(const std::vector<std::string>&)>& entry) {
  for (const std::string& piece : split(list, separator)) {
    const std::vector<std::string> words = splitWords(piece);
    if (words.empty()) continue;
    const std::string made = entry(words);
    if (!made.empty()) out.push_back(made);
  }
}

}  // namespace

std::pair<std::string, std::string> SweepView::gainsOf(const Value& record) {
  std::vector<std::string> main;
  std::vector<std::string> extra;
  const auto item = [](const std::vector<std::string>& w) {
    return w.size() >= 2 ? "1 " + w[0] + " " + w[1] : std::string();
  };
  addEntries(main, record["inc_item"].text(), ',', item);
  addEntries(main, record["inc_equip"].text(), ':', [](const std::vector<std::string>& w) {
    if (w.size() < 2) return std::string();
    const std::string equip = split(w[1], '|').empty() ? w[1] : split(w[1], '|').front();
    return "4 " + equip + " 1";
  });
  addEntries(main, record["inc_hero"].text(), ',', [](const std::vector<std::string>& w) {
    return w.size() >= 2 ? "2 " + w[1] + " 1" : std::string();
  });
  addEntries(extra, record["inc_item_extra"].text(), ',', item);
  return {join(main, ","), join(extra, ",")};
}

void SweepView::onCreate() {
  createUILayer("challenge/sweepView");
  widget("btnClose")->setVisible(false);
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
  if (records_.empty()) {
    widget("btnClose")->setVisible(true);
    return;
  }
  reveal();
  if (records_.size() == 1) return;
  ticking_ = true;
  every(kRevealSeconds, [this] {
    if (ticking_) reveal();
  });
}

void SweepView::reveal() {
  if (shown_ >= records_.size()) return;
  ++shown_;
  list_->reload(false);
  // The newest record slides up into view at the bottom of the list.
  list_->scrollToIndex(shown_ - 1);
  Widget* cell = list_->cellAt(shown_ - 1);
  if (cell) {
    const Vec2 at = cell->position();
    cell->setPosition(at.x, at.y - kCellHeight);
    cell->runAction(moveTo(kSlideSeconds, at));
  }
  if (shown_ == records_.size()) {
    ticking_ = false;
    widget("btnClose")->setVisible(true);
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
  const auto [main, extra] = gainsOf(record);
  fillRow(*cell.find<Widget>("pnlLoot"), main, kMainGap);
  fillRow(*cell.find<Widget>("pnlLoot1"), extra, kExtraGap);
}

void SweepView::fillRow(Widget& row, const std::string& rewards, float gap) {
  row.removeAllChildren();
  auto* templ = widget<ImageView>("imgItem");
  float x = kFirstX;
  for (RewardEntry& reward : config().itemStrToList(rewards)) {
    std::unique_ptr<Widget> copy = templ->cloneWidget();
    copy->clearLayoutParams();
    copy->setVisible(true);
    copy->setPosition(x, row.contentSize().height / 2);
    x += copy->contentSize().width + gap;
    auto* icon = static_cast<ImageView*>(copy.get());
    row.addChild(std::move(copy));
    ItemIcon::bind(*this, *icon, reward);
    if (auto* name = icon->findOptional<Text>("lblName")) name->setText(reward.namePure);
  }
}

}  // namespace hm
