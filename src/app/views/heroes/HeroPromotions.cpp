/*
 * Listens to the hero proxy's success events and brings the model, the roster and the header up to
 * date after each. Star-ups and stage-ups then share promoted(), which locks the screen, flies the
 * gains, plays the effect and opens the popup when it ends. The replies are applied to the hero
 * selected on the screen when they arrive.
 */
#include "app/views/heroes/HeroPromotions.h"

#include <cmath>
#include <string>
#include <vector>

#include "app/frame/AppBase.h"
#include "app/frame/TextTables.h"
#include "app/models/Hero.h"
#include "app/proxys/heroes/HeroProxy.h"
#include "app/views/common/GetHeroView.h"
#include "app/views/heroes/HeroHeader.h"
#include "app/views/heroes/HeroRoster.h"
#include "app/views/heroes/HeroSkillsTab.h"
#include "app/views/heroes/HeroUpgradeTab.h"
#include "app/views/heroes/HerosView.h"
#include "engine/ui/Text.h"

namespace hm {

namespace {
constexpr Color kGain{0, 255, 0, 255};
// Sent as plain integers to HeroLevelUpView, so both must match its Kind values, Star 1 and Stage
// 2.
constexpr int kStarPromotion = 1;
constexpr int kStagePromotion = 2;
}  // namespace

HeroPromotions::HeroPromotions(HerosView& screen) : screen_(screen) {
  auto proxy = screen_.sharedProxy();
  screen_.listen(proxy, [this](const HeroStarUpSuccess& e) {
    if (!e.retval.present() || !screen_.hero()) return;
    // The new star is stored before anything is redrawn and before promoted() asks the model which
    // attributes changed.
    screen_.hero()->mutableRecord().set("star", e.retval["star"]);
    screen_.showCatalog(screen_.catalog(), false);
    screen_.showHero();
    promoted(kStarPromotion, false);
    screen_.app().announceGuideEvent("HERO_DETAIL_STAR_UP");
  });
  screen_.listen(proxy, [this](const StageUpSuccess& e) {
    if (!e.retval.present() || !screen_.hero()) return;
    screen_.hero()->mutableRecord().set("stage", e.retval["stage"]);
    screen_.showHero();
    // A new stage also changes what the upgrade tab shows, so that is redrawn as well.
    screen_.upgrade().showUpgrade();
    screen_.showCatalog(screen_.catalog(), false);
    promoted(kStagePromotion, true);
    screen_.app().announceGuideEvent("HERO_DETAIL_UPGRADE_LEVELUP");
  });
  screen_.listen(proxy, [this](const GetHeroSuccess& e) {
    // Unlike the other replies this one needs no selected hero, and the guide event below is
    // announced even without a result.
    if (e.retval.present()) {
      screen_.showCatalog(screen_.catalog(), false);
      screen_.showHero();
      // Dimmed over the hero screen, as every popup is.
      screen_.app().showModal<GetHeroView>(
          {.id = static_cast<int>(e.retval["inc_hero_id"].toInt())});
    }
    screen_.app().announceGuideEvent("CHIP_GET_HERO_SUCCESS");
  });
  screen_.listen(proxy, [this](const AddExpByItemSuccess& e) {
    if (!e.retval.present() || !screen_.hero()) return;
    screen_.header().showBtnTips();
    // Locked until the effect's callback unlocks it again, so no star-up or change of hero can
    // start in between.
    screen_.setUnlocked(false);
    screen_.showCatalog(screen_.catalog(), false);
    screen_.header().showExperience();
    screen_.widget<Text>("lblPoint")->setText(std::to_string(screen_.hero()->getSkillPoints()));
    screen_.header().playEffect("levelup", [this] { screen_.setUnlocked(true); });
  });
  screen_.listen(proxy, [this](const UpdateSkinSuccess& e) {
    if (!e.retval.present() || !screen_.hero()) return;
    screen_.hero()->setSkin(e.retval["skin"].toInt());
    screen_.showHero();
    screen_.showCatalog(screen_.catalog(), false);
  });
}

// The lock lasts until this promotion's own effect ends; the popup then shows old and new.
void HeroPromotions::promoted(int type, bool stage) {
  // The unlock sits in the effect's callback alone. Without it the star-up requests and the roster
  // would stay dead.
  screen_.setUnlocked(false);
  flyChanges();
  screen_.header().playEffect(stage ? "hero_up_stage" : "hero_up_star", [this, type] {
    // The hero id is read when the effect ends; the roster ignores touches until then, so it is
    // still the promoted hero.
    screen_.app().showModal(
        "HeroLevelUpView",
        {{"type", type}, {"hero_id", screen_.selectedHeroId()}, {"old_power", screen_.oldPower()}});
    screen_.setUnlocked(true);
  });
}

void HeroPromotions::flyChanges() {
  const TextTables& texts = screen_.texts();
  const Value& sheet = texts.entry(TextTable::Tips, "HERO_ATTRIBUTE_OBJ");
  std::vector<FlyText> lines;
  for (const Hero::Change& change : screen_.hero()->attributeDiffer()) {
    // idx counts from 1, the sheet from 0. An entry of type 2 is a percentage: a gain of 12.5 then
    // ends in ":12.5%".
    const Value& entry = sheet[static_cast<size_t>(change.idx - 1)];
    // The model keeps two decimals; a player reads a whole gain as a whole number.
    const std::string gain = Value(std::round(Value(change.val).number() * 100) / 100).text();
    lines.push_back(
        {.text = entry["str"].text() + ":" + gain + (entry["type"].toInt() == 2 ? "%" : ""),
         .color = kGain});
  }
  // A promotion that changed no attribute flies nothing.
  if (!lines.empty()) screen_.app().showFlyText(lines, screen_.header().effectPoint());
}

}  // namespace hm
