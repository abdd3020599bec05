/*
 * Runs the top-up screen: a package table fed by the charge service's events, a VIP summary drawn
 * from the role's data, and privilege pages that slide as the player turns them. onCreate builds
 * and binds the widgets; update then draws the list it was given or asks the service, whose answer
 * ends in the same showList. The table's cells read packages_ and payFirst_, so both must be set
 * before a reload. summary_ and pageView_ are plain pointers to nodes that their parents own, kept
 * so that the next drawing can take the old node away.
 */
#include "app/views/shop/ChargeView.h"

#include <algorithm>

#include "app/frame/AppBase.h"
#include "app/frame/BreathingAction.h"
#include "app/frame/ClassRegistry.h"
#include "app/frame/TextTables.h"
#include "app/models/Role.h"
#include "app/proxys/shop/ChargeProxy.h"
#include "app/views/common/SegmentText.h"
#include "app/views/shop/TemplateGrid.h"
#include "engine/actions/Action.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "tables/content/ContentTables.h"

namespace hm {

HM_REGISTER_SCREEN(ChargeView);

namespace {
constexpr const char* kFont = "Arial-BoldMT";
constexpr float kTextSize = 18;
constexpr float kLineSpacing = 10;
// Shared by the incoming and the outgoing page, which must move at one speed to stay edge to edge.
constexpr double kTurnSeconds = 0.3;

// The card's line is too long for its narrow column: it breaks after its first clause, so that
// no word is left alone on the second line.
std::string breakAfterClause(std::string line) {
  constexpr std::string_view kComma = "，";
  const size_t comma = line.find(kComma);
  // The comma is a multi-byte character, so the break goes in after its whole length; one byte
  // further on would split it. A comma that ends the line gets no break, which would only add an
  // empty second line.
  if (comma != std::string::npos && comma + kComma.size() < line.size()) {
    line.insert(comma + kComma.size(), "\n");
  }
  return line;
}
}  // namespace

void ChargeView::onCreate() {
  createUILayer("shop/chargeView");
  charge_ = app().createProxy<ChargeProxy>(true);
  onTap("btnClose", [this] { close(); });
  onTap("btnCatalog1", [this] { showTab(1); });
  onTap("btnCatalog2", [this] { showTab(2); });
  onTap("btnGo", [this] {
    app().showModal("ActivityView", Value{{"id", "activity_daily_charge"}});
    close();
  });
  onTap("btnPrev", [this] { turn(-1); });
  onTap("btnNext", [this] { turn(1); });
  BreathingAction::make(widget("btnPrev"), ArrowSide::Left);
  BreathingAction::make(widget("btnNext"), ArrowSide::Right);

  table_ = widget<TableView>("listPanel");
  // The order names the package's place in the shown list, not its sku.
  bindTemplateGrid(*table_, *widget("pnlCharge1"),
                   {.count = [this] { return packages_.size(); },
                    .tap = [this](size_t index) { charge_->addOrder(static_cast<int>(index) + 1); },
                    .fill = [this](TableCell& cell, size_t index) { fillCell(cell, index); }});

  // The answer to getList() arrives here, not as a return value, so the table stays as it was
  // until then.
  listen(charge_, [this](const ChargeListGetSuccess& e) { showList(e.data); });
  listen(charge_, [this](const PaySuccess& e) {
    drawVip();
    // The flags are replaced before the reload because fillCell reads them; a bought package then
    // loses its bonus line at once. An event without them keeps the old flags.
    if (e.data.has("pay_first")) payFirst_ = e.data["pay_first"].text();
    table_->reload();
  });

  const int pages = static_cast<int>(role().data().content->shops().vipPages().size());
  // Opens on the page of the player's own VIP level: level 0 gives page 1, and level 20 with 15
  // pages gives page 15. The inner max keeps the upper bound from falling below 1 when the table
  // is empty, which std::clamp does not allow.
  page_ = std::clamp(static_cast<int>(role().getVip()), 1, std::max(1, pages));
  // Direction 0 puts the page in place without a slide, as there is no earlier page to push out.
  showPage(0);
  showTab(1);
}

void ChargeView::update(const Value& data) {
  drawVip();
  if (data["data"].present()) {
    showList(data["data"]);
  } else {
    charge_->getList();
  }
}

void ChargeView::showList(const Value& list) {
  // Data without a package list changes nothing, so the packages already shown stay.
  if (!list.has("pay_list")) return;
  packages_ = list["pay_list"];
  // Without flags in the answer each package counts as not yet bought, and the bonus lines show.
  payFirst_ = list["info"].has("pay_first") ? list["info"]["pay_first"].text()
                                            : std::string(kFlagCount, '0');
  table_->reload(false);
}

std::string ChargeView::packageLine(const TextTables& texts, const Value& package,
                                    const std::string& payFirst) {
  const int64_t sku = package["sku"].integer();
  // This package shows its own description and never looks at the flags.
  if (sku <= 1) return breakAfterClause(package["desc"].text());
  // The first top-up's bonus, "首次充值加送680钻石", until that package has been bought once.
  const auto at = static_cast<size_t>(sku - 1);
  return at < payFirst.size() && payFirst[at] == '0'
             ? texts.msg("FIRST_PAY_ADD") + package["name"].text()
             : std::string();
}

void ChargeView::fillCell(TableCell& cell, size_t index) {
  // Guards against an index beyond the current list, which would otherwise be read as a package.
  if (index >= packages_.size()) return;
  const Value& package = packages_[index];
  cell.find<Text>("lblPrice")->setText(package["money"].text() + package["unit"].text());
  cell.find<Text>("lblName")->setText(packageLine(texts(), package, payFirst_));
  cell.find<Text>("lblDiamond")->setText(package["name"].text());
  cell.find<ImageView>("imgItem")->setPicture(package["icon"].text());
  // The mark needs a real boolean true; a number or a text in this field leaves it hidden.
  cell.find<Widget>("imgRecommend")
      ->setVisible(package["recommend"].isBool() && package["recommend"].truthy());
  cell.find<Widget>("imgClicked")->setVisible(false);
}

// Whole per cents of the way to the next level, in integers so 29 of 100 shows 29.
void ChargeView::drawVip() {
  const int64_t vip = role().getVip();
  widget("pnlVip")->find<Text>("lblVipLevel")->setText(std::to_string(vip));
  auto* anchor = widget("lblDesc");
  // The label serves only as a place marker: the rich text built below takes over its position and
  // its parent.
  anchor->setVisible(false);
  const ShopTables& shops = role().data().content->shops();
  if (static_cast<int64_t>(shops.vipPages().size()) <= vip) return;
  const VipDataRow* current = shops.vipLevel(static_cast<int>(vip));
  const VipDataRow* next = shops.vipLevel(static_cast<int>(vip) + 1);
  // The old line must go before a new one is added, or a second purchase would draw its text over
  // the first. Clearing the pointer matters too, since the next return may leave without a new
  // line.
  if (summary_) {
    summary_->removeFromParent();
    summary_ = nullptr;
  }
  if (!current || !next) return;
  const int64_t exp = role().getVipExp();
  // Progress counts from the start of the current level, not from zero. With levels at 100 and 300
  // and 150 earned, the span is 200 and the bar shows 50 * 100 / 200 = 25, while the label reads
  // 150/300.
  const int64_t span = next->exp - current->exp;
  // A span of zero or less would divide by zero or turn the sign round, so it counts as a full
  // bar. The clamp covers experience that lies outside the two levels.
  const int64_t percent =
      span > 0 ? std::clamp<int64_t>((exp - current->exp) * 100 / span, 0, 100) : 100;
  widget<ProgressBar>("pbVipExp")->setPercent(static_cast<float>(percent));
  widget<Text>("lblVipExp")->setText(std::to_string(exp) + "/" + std::to_string(next->exp));

  auto rich = std::make_unique<RichText>();
  rich->setDefaults({.font = kFont, .size = kTextSize, .color = Color::white()});
  rich->setLineSpacing(kLineSpacing);
  rich->addText({.text = texts().listItem(TextTable::Tips, "CHARGE_VIP_EXP", 1)});
  // What is still missing, 300 - 150 = 150 in the example above, and never a negative number.
  rich->addText({.text = " " + std::to_string(std::max<int64_t>(0, next->exp - exp)) + " ",
                 .color = texts().color("PRICE_DIAMOND")});
  rich->addImage("images/ui/icon_diamond.png", 0.5F);
  rich->addText({.text = texts().listItem(TextTable::Tips, "CHARGE_VIP_EXP", 2)});
  rich->addText(
      {.text = texts().listItem(TextTable::Tips, "CHARGE_VIP_EXP", 3) + std::to_string(vip + 1),
       .color = texts().color("PRICE_GOLD")});
  rich->setAnchor({0, 0.5F});
  rich->setPosition(anchor->position());
  // Taken before the move, after which `rich` is empty and the parent owns the node.
  summary_ = rich.get();
  anchor->parent()->addChild(std::move(rich));
}

// Both panels stay built and only their visibility changes, so the page reached on tab 2 is still
// there on coming back.
void ChargeView::showTab(int tab) {
  for (int t = 1; t <= 2; ++t) {
    widget("btnCatalog" + std::to_string(t))->find<Widget>("imgSelect")->setVisible(t == tab);
  }
  widget("pnlPackages")->setVisible(tab == 1);
  widget("pnlVipPrivilege")->setVisible(tab == 2);
}

void ChargeView::turn(int by) {
  const int pages = static_cast<int>(role().data().content->shops().vipPages().size());
  const int next = page_ + by;
  // page_ counts from 1. A turn past either end is dropped before page_ changes, so showPage can
  // index the table with page_ - 1.
  if (next < 1 || next > pages) return;
  page_ = next;
  showPage(by);
}

// The new page slides in from the side it is turned to, the old one out the other way.
void ChargeView::showPage(int direction) {
  const auto& pages = role().data().content->shops().vipPages();
  if (pages.empty()) return;
  auto* area = widget("pnlPage");
  // The side panels name the neighbouring pages and hide at the ends, where the numbers written
  // into them below would name no page.
  widget("pnlLeft")->setVisible(page_ > 1);
  widget("pnlRight")->setVisible(page_ < static_cast<int>(pages.size()));
  widget<Text>("lblPageVip")->setText(std::to_string(page_));
  widget("pnlLeft")->find<Text>("lblVipLevel")->setText(std::to_string(page_ - 1));
  widget("pnlRight")->find<Text>("lblVipLevel")->setText(std::to_string(page_ + 1));

  const Size size = area->contentSize();
  auto view = std::make_unique<ScrollView>();
  view->setDirection(ScrollDirection::Vertical);
  view->setAnchor({0, 0});
  view->setContentSize({size.width, size.height - 50});
  view->setBarVisible(false);
  auto rich = std::make_unique<RichText>();
  rich->setDefaults({.font = kFont, .size = kTextSize, .color = Color::white()});
  rich->setFixedWidth(size.width - 50);
  rich->setLineSpacing(kLineSpacing);
  SegmentText::append(*rich, pages[static_cast<size_t>(page_ - 1)].detail);
  // Measured after the width is fixed and the text is in, because the height depends on where the
  // lines wrap.
  const Size text = rich->measure();
  // The inner area is at least as high as the view, so a short text can still be pushed to the
  // top. In an area 450 high the view has 400: a text of 300 sits at y = 100 and ends at the top
  // edge, while one of 900 makes the inner area 900 and sits at y = 0.
  const float inner = std::max(text.height, size.height - 50);
  rich->setAnchor({0, 0});
  rich->setPosition(25, inner - text.height);
  view->setInnerSize({size.width, inner});
  view->content().addChild(std::move(rich));
  view->scrollToTop();

  const float width = size.width;
  // A turn forward starts the page one width to the right, a turn back one width to the left, and
  // the move below brings it to x = 0. With direction 0 it is there already.
  view->setPosition(static_cast<float>(direction) * width, 25);
  ScrollView* shown = view.get();
  area->addChild(std::move(view));
  if (direction != 0) {
    shown->runAction(
        easeOut(moveBy(kTurnSeconds, {-static_cast<float>(direction) * width, 0}), 0.5F));
    // The old page makes the same move and removes itself only after it, so it stays visible while
    // it leaves.
    if (pageView_) {
      pageView_->runAction(
          sequence(easeOut(moveBy(kTurnSeconds, {-static_cast<float>(direction) * width, 0}), 0.5F),
                   removeSelf()));
    }
  } else if (pageView_) {
    pageView_->removeFromParent();
  }
  // From here on the new page is the one that the next turn pushes out.
  pageView_ = shown;
}

}  // namespace hm
