/*
 * Fills two hero cards and a short list of attribute changes from the data passed to update(). The
 * hero already carries its new values by then, so the old side is worked out backwards from them.
 * Rows are cloned from a template that onCreate() hides.
 */
#include "app/views/heroes/HeroLevelUpView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/frame/TextTables.h"
#include "app/models/Hero.h"
#include "app/models/Role.h"
#include "app/views/heroes/HeroArt.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace hm {

// HeroPromotions opens this popup by its name as a string, so the two names must stay equal.
HM_REGISTER_SCREEN(HeroLevelUpView);

namespace {
constexpr float kRowStep = 40;

// Rounds to two decimals: 3.14159 becomes 3.14.
std::string plain(double value) {
  return Value(std::round(value * 100) / 100).text();
}
}  // namespace

void HeroLevelUpView::onCreate() {
  createUILayer("heroes/heroLevelUpView");
  onTap(*activePanel(), [this] { close(); });
  onTap("btnClose", [this] { close(); });
  widget("attrRow")->setVisible(false);
}

void HeroLevelUpView::onModalClose() {
  app().announceGuideEvent("HERO_LEVEL_UP_VIEW_CLOSE");
}

void HeroLevelUpView::update(const Value& data) {
  const Hero* hero = role().getHeroByHeroId(data["hero_id"].toInt());
  if (!hero) return;
  const bool star = data["type"].toInt() == static_cast<int>(Kind::Star);
  widget<Text>("lblTitle")->setText(texts().msg(star ? "HERO_ADD_STARS" : "HERO_UPGRADE"));
  // A promotion raises one of the two numbers by one, so just that one is lowered for the old
  // card. After a star-up to 4 the old card shows 3 stars and the same stage.
  showCard("cardOld", *hero, star ? hero->getStar() - 1 : hero->getStar(),
           star ? hero->getStage() : hero->getStage() - 1);
  showCard("cardNew", *hero, hero->getStar(), hero->getStage());
  showChanges(*hero);
}

void HeroLevelUpView::showCard(const char* name, const Hero& hero, int star, int stage) {
  auto* card = widget(name);
  card->find<ImageView>("imgFrame")->setPicture(HeroArt::stageFrame(stage));
  card->find<ImageView>("imgHead")->setPicture(HeroArt::portrait(hero));
  card->find<Text>("lblLevel")->setText(std::to_string(hero.getLevel()));
  HeroArt::showStars(*card->find("starRow"), star);
}

// The model keeps what the promotion changed; the new values are the hero's own now.
void HeroLevelUpView::showChanges(const Hero& hero) {
  const auto& changes = hero.getDiffAttribute();
  const Hero::Attributes now = hero.getAttribute();
  const Value& sheet = texts().entry(TextTable::Tips, "HERO_ATTRIBUTE_OBJ");
  auto* templ = widget("attrRow");
  const size_t rows = std::min<size_t>(changes.size(), kRows);
  for (size_t i = 0; i < rows; ++i) {
    const Hero::Change& change = changes[i];
    // idx counts from 1 but the sheet from 0, so idx 3 reads sheet[2]; the attribute values below
    // are indexed by idx itself.
    const Value& entry = sheet[static_cast<size_t>(change.idx - 1)];
    const std::string unit = entry["type"].toInt() == 2 ? "%" : "";
    const double value = now[static_cast<size_t>(change.idx)];
    auto row = templ->cloneWidget();
    row->setVisible(true);
    // Each row sits 40 lower than the one before: the third is 80 below the template.
    row->setPosition(templ->position().x, templ->position().y - kRowStep * static_cast<float>(i));
    row->find<Text>("lblName")->setText(entry["str"].text());
    // The change is taken off the present value: 120 now with a change of 20 shows 100 as the old
    // one.
    row->find<Text>("lblOld")->setText(plain(value - Value(change.val).number()) + unit);
    row->find<Text>("lblNew")->setText(plain(value) + unit);
    templ->parent()->addChild(std::move(row));
  }
}

}  // namespace hm
