#include "app/views/heroes/HeroArt.h"

#include <algorithm>

#include "app/models/Hero.h"
#include "app/views/common/ItemIcon.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace hm {

namespace {
constexpr int kStages = 18;
}  // namespace

std::string HeroArt::portrait(const Hero& hero) {
  return "images/heros/" + hero.getSkin() + ".png";
}

std::string HeroArt::stageFrame(int stage) {
  return "images/battle/hero_frame/" + std::to_string(std::clamp(stage, 1, kStages)) + ".png";
}

std::string HeroArt::itemFrame(int quality) {
  return ItemIcon::framePicture(quality);
}

void HeroArt::showStars(Widget& row, int stars) {
  const int shown = std::clamp(stars, 0, kStarImages);
  const int raised = std::max(stars - kStarImages, 0);
  const float middle = row.contentSize().width / 2;
  const float step = row.contentSize().width / kStarImages;
  for (int i = 1; i <= kStarImages; ++i) {
    auto* star = row.find<ImageView>("star" + std::to_string(i));
    star->setVisible(i <= shown);
    if (i > shown) continue;
    star->setPicture(i <= raised ? kRaisedStar : kStar);
    star->setPosition(middle + (static_cast<float>(i) - (static_cast<float>(shown) + 1) / 2) * step,
                      star->position().y);
  }
}

void HeroArt::fillHeroCell(Widget& cell, const Hero& hero, const CellMarks& marks) {
  cell.find<ImageView>("imgFrame")->setPicture(stageFrame(hero.getStage()));
  auto* head = cell.find<ImageView>("imgHead");
  head->setPicture(portrait(hero));
  head->setGrey(!marks.owned);
  cell.find<Text>("lblLevel")->setText(std::to_string(hero.getLevel()));
  cell.find("levelBack")->setVisible(marks.owned);
  cell.find("lblLevel")->setVisible(marks.owned);
  showStars(*cell.find("starRow"), hero.getStar());
  cell.find("imgSelect")->setVisible(marks.selected);
  auto* tag = cell.find<ImageView>("imgTag");
  tag->setVisible(marks.inTroop || marks.canHire);
  if (marks.canHire) {
    tag->setPicture(kCanHireTag);
  } else if (marks.inTroop) {
    tag->setPicture(kInTroopTag);
  }
  cell.find("imgBadge")->setVisible(marks.owned && marks.badge);
}

}  // namespace hm
