/*
 * Fills a read-only window from one `Params`: the rival's own row goes to the head of the window,
 * and each hero of the list goes to a numbered slot. `update` hides slots without a hero and hands
 * the others to `showHero`, which picks the pictures and draws the stars. `starX` and
 * `upgradedStars` hold the star arithmetic apart from any widget.
 */
#include "app/views/challenge/HeroTroopInfoView.h"

#include <algorithm>

#include "app/frame/ClassRegistry.h"
#include "app/frame/TextTables.h"
#include "app/models/Role.h"
#include "app/views/challenge/ChallengeScreens.h"
#include "engine/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "tables/HeroCatalog.h"
#include "tables/content/ContentTables.h"

namespace hm {

HM_REGISTER_SCREEN(HeroTroopInfoView);

namespace {

constexpr float kStarStep = 20;
constexpr float kSlotMiddle = 60;
constexpr float kStarY = 58;
constexpr const char* kStar = "images/challenge/star.png";
constexpr const char* kStarUp = "images/challenge/star_up.png";

}  // namespace

void HeroTroopInfoView::onCreate() {
  createUILayer("challenge/heroInfoView");
  widget("img_star")->setVisible(false);
  if (Widget* panel = activePanel()) onTap(*panel, [this] { close(); });
}

// Spreads n stars evenly around the slot's middle at 60, over a width of 20 per star. One star
// stands at 60; three stand at 45, 60 and 75. The gap is 20n / (n + 1), so it stays below 20.
float HeroTroopInfoView::starX(int k, int n) {
  const float width = kStarStep * static_cast<float>(n);
  return kSlotMiddle - width / 2 + width * static_cast<float>(k) / static_cast<float>(n + 1);
}

void HeroTroopInfoView::update(const Params& params) {
  const Value& info = params.heroInfo;
  widget<Text>("lblName")->setText(info["char_name"].text());
  widget<Text>("lblPower")->setText(std::to_string(info["power"].integer()));
  widget<Text>("lblLevel")->setText(texts().formatMsg("LEVEL_STRING", {info["level"].toInt()}));
  challenge::showHead(*this, widget<ImageView>("imgIcon"), info["head"].integer());
  challenge::showFrame(*this, widget<ImageView>("imgFrame"), info["frame"].integer());
  for (int i = 1; i <= kSlots; ++i) {
    Widget* slot = widget("pnlHero" + std::to_string(i));
    // Slots are named from 1 and the list counts from 0. A list of four hides slots 5 and 6, and
    // heroes past the sixth are not shown.
    const auto at = static_cast<size_t>(i - 1);
    slot->setVisible(at < params.list.size());
    if (at < params.list.size()) showHero(*slot, params.list[at]);
  }
}

void HeroTroopInfoView::showHero(Widget& slot, const TroopHero& hero) {
  auto& paths = Director::instance().paths();
  // Stages below 1 use the frame of stage 1. A frame or portrait whose file is missing is skipped,
  // and the slot keeps its present picture.
  const std::string frame =
      "images/battle/hero_frame/" + std::to_string(std::max(hero.stage, 1)) + ".png";
  if (paths.exists(frame)) slot.find<ImageView>("imgFrame")->setPicture(frame);
  slot.find<Text>("lblLevel")->setText(texts().formatMsg("LEVEL_STRING", {hero.level}));
  const auto& data = role().data();
  if (const HeroRow* row = data.heroes ? data.heroes->hero(hero.heroId) : nullptr) {
    const std::string picture = "images/heros/" + row->getSkin() + ".png";
    if (paths.exists(picture)) slot.find<ImageView>("imgIcon")->setPicture(picture);
  }
  // At most five stars are drawn, and those above five turn the first ones into upgraded stars.
  // With 7 stars, 1 and 2 are upgraded and 3 to 5 plain; from 10 up, all five are upgraded. Zero
  // or less draws none.
  const int shown = std::clamp(hero.star, 0, kStarsShown);
  const int upgraded = upgradedStars(std::min(hero.star, 2 * kStarsShown));
  for (int k = 1; k <= shown; ++k) {
    auto star = std::make_unique<ImageView>(k <= upgraded ? kStarUp : kStar);
    star->setContentSize({17, 17});
    star->setPosition(starX(k, shown), kStarY);
    slot.addChild(std::move(star));
  }
}

}  // namespace hm
