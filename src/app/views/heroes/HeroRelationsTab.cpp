/*
 * Builds the list of relations for the selected hero in two passes. The first clones a row per
 * relation and sizes it to its measured description; the second stacks the rows from the top,
 * which needs the total height to be known. Nothing is kept between calls.
 */
#include "app/views/heroes/HeroRelationsTab.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "app/models/Hero.h"
#include "app/views/common/SegmentText.h"
#include "app/views/heroes/HerosView.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace hm {

namespace {
constexpr float kMinHeight = 330;
constexpr float kRowGap = 14;  // below each description
constexpr float kDescLineGap = 4;
constexpr float kDescSize = 18;
constexpr Color kMet{0, 255, 0, 255};

// Moves a widget of a row by the same distance from the row's top as in the template.
void keepFromTop(Widget& widget, float templateHeight, float rowHeight) {
  // Positions count upwards from the bottom, so a taller row must lift its widgets. With a
  // template of 80 and a row of 110, a widget at 50 moves to 80 and stays 30 below the top.
  widget.setPosition(widget.position().x, widget.position().y + rowHeight - templateHeight);
}
}  // namespace

// Each relation is a row: its name (lit once every condition is met) over its description,
// the row as tall as the description's lines.
void HeroRelationsTab::showSuming() {
  if (!screen_.hero()) return;
  screen_.setTab(HerosView::Tab::Relations);
  screen_.showPnlByName("sumingPnl");
  screen_.markTabButton("btn_relation");
  auto* list = screen_.widget<ScrollView>("svRelations");
  Widget& content = list->content();
  // Drops the rows of the previous call, which would otherwise pile up.
  content.removeAllChildren();
  auto* templ = screen_.widget("relationRow");
  const float templateHeight = templ->contentSize().height;
  const Widget* valueBox = templ->find("lblValue");
  // Upper edge of the template's description box; what lies above it is the room for the name.
  const float descTop = valueBox->position().y + valueBox->contentSize().height;
  std::vector<std::unique_ptr<Widget>> rows;
  float height = 0;
  for (const Hero::Relation& relation : screen_.hero()->getRelations()) {
    auto row = templ->cloneWidget();
    row->clearLayoutParams();
    row->setAnchor({0, 0});
    row->setVisible(true);
    auto* name = row->find<Text>("lblName");
    name->setText(relation.name);
    name->setTextColor(relation.met ? kMet : Color::white());
    row->find("imgUnLock")->setVisible(relation.met);
    auto desc = std::make_unique<RichText>();
    desc->setDefaults({.font = "Bold", .size = kDescSize, .color = Color::white()});
    desc->setFixedWidth(valueBox->contentSize().width - 10);
    desc->setLineSpacing(kDescLineGap);
    SegmentText::append(*desc, relation.desc);
    desc->setAnchor({0, 1});
    // Measured once the width is fixed and the text is in, as both decide the line count. Template
    // 80, descTop 50 and a text of 66 give 30 + 66 + 14 = 110.
    const float rowHeight = (templateHeight - descTop) + desc->measure().height + kRowGap;
    row->setContentSize({templ->contentSize().width, rowHeight});
    keepFromTop(*name, templateHeight, rowHeight);
    keepFromTop(*row->find("imgUnLock"), templateHeight, rowHeight);
    // The anchor is the upper left corner, so this is the text's top edge: 110 - 30 = 80.
    desc->setPosition(valueBox->position().x, rowHeight - (templateHeight - descTop));
    row->addChild(std::move(desc));
    height += rowHeight;
    rows.push_back(std::move(row));
  }
  // Short lists are padded to the minimum and still begin at the top. Rows of 100 and 120 in a
  // height of 330 land at 230 and 110.
  height = std::max(kMinHeight, height);
  list->setInnerSize({list->contentSize().width, height});
  float top = height;
  for (auto& row : rows) {
    top -= row->contentSize().height;
    row->setPosition(0, top);
    content.addChild(std::move(row));
  }
  list->scrollToTop();
}

}  // namespace hm
