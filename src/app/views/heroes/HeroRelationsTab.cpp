#include "app/views/heroes/HeroRelationsTab.h"

#include <algorithm>

#include "app/models/Hero.h"
#include "app/views/common/SegmentText.h"
#include "app/views/heroes/HerosView.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace hm {

namespace {
constexpr float kRowHeight = 100;
constexpr float kMinHeight = 330;
constexpr float kDescLineGap = 10;
constexpr float kDescSize = 18;
constexpr Color kMet{0, 255, 0, 255};
}  // namespace

void HeroRelationsTab::showSuming() {
  if (!screen_.hero()) return;
  screen_.setTab(HerosView::Tab::Relations);
  screen_.showPnlByName("sumingPnl");
  screen_.markTabButton("btn_relation");
  auto* list = screen_.widget<ScrollView>("svRelations");
  Widget& content = list->content();
  content.removeAllChildren();
  const std::vector<Hero::Relation> relations = screen_.hero()->getRelations();
  const float height = std::max(kMinHeight, kRowHeight * static_cast<float>(relations.size()));
  list->setInnerSize({list->contentSize().width, height});
  auto* templ = screen_.widget("relationRow");
  for (size_t i = 0; i < relations.size(); ++i) {
    const Hero::Relation& relation = relations[i];
    auto row = templ->cloneWidget();
    row->clearLayoutParams();
    row->setAnchor({0, 0});
    row->setVisible(true);
    row->setPosition(0, height - kRowHeight * static_cast<float>(i + 1));
    auto* name = row->find<Text>("lblName");
    name->setText(relation.name);
    name->setTextColor(relation.met ? kMet : Color::white());
    row->find("imgUnLock")->setVisible(relation.met);
    auto* value = row->find("lblValue");
    auto desc = std::make_unique<RichText>();
    desc->setDefaults({.font = "Bold", .size = kDescSize, .color = Color::white()});
    desc->setFixedWidth(value->contentSize().width - 10);
    desc->setLineSpacing(kDescLineGap);
    SegmentText::append(*desc, relation.desc);
    desc->setAnchor({0, 1});
    desc->setPosition(value->position().x, value->position().y + value->contentSize().height);
    row->addChild(std::move(desc));
    content.addChild(std::move(row));
  }
  list->scrollToTop();
}

}  // namespace hm
