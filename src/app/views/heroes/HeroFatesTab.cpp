/*
 * Draws a hero's fates and sends requests to raise the selected one. Touching an item changes
 * selected_ and redraws through showFate(), which fills every item but the detail area from the
 * selected one alone. raise() sends that same selection to the hero proxy, and replied() redraws
 * the fates, header and catalog once a result is in.
 */
#include "app/views/heroes/HeroFatesTab.h"

#include <string>
#include <vector>

#include "app/frame/AppBase.h"
#include "app/frame/StringFormator.h"
#include "app/frame/TextTables.h"
#include "app/models/GameData.h"
#include "app/models/Hero.h"
#include "app/models/Role.h"
#include "app/proxys/heroes/HeroProxy.h"
#include "app/views/heroes/HeroArt.h"
#include "app/views/heroes/HeroHeader.h"
#include "app/views/heroes/HeroRoster.h"
#include "app/views/heroes/HerosView.h"
#include "engine/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "tables/HeroCatalog.h"
#include "tables/HeroExtraRows.h"
#include "tables/HeroRow.h"

namespace hm {

namespace {
// Each fate has its medallion; a fate the art does not know yet borrows the first one.
std::string fateIcon(int fateId) {
  std::string picture = "images/herosview/fate_" + std::to_string(fateId) + ".png";
  return Director::instance().paths().exists(picture) ? picture : "images/herosview/fate_1.png";
}
}  // namespace

HeroFatesTab::HeroFatesTab(HerosView& screen) : screen_(screen) {
  screen_.onTap("btnUp", [this] { raise(1); });
  screen_.onTap("btnUp10", [this] { raise(10); });
  for (int i = 1; i <= kFates; ++i) {
    screen_.onTap("fateItem" + std::to_string(i), [this, i] {
      selected_ = i;
      showFate();
    });
  }
}

void HeroFatesTab::raise(int times) {
  if (!screen_.owned()) return;
  // The button passed along is the one that was tapped: btnUp for a single raise, btnUp10
  // otherwise.
  screen_.proxy().fate_up(screen_.selectedHeroId(), selected_, times,
                          screen_.widget(times == 1 ? "btnUp" : "btnUp10"));
}

void HeroFatesTab::showFate() {
  if (!screen_.hero()) return;  // the hero list may have gone under an open tab
  screen_.setTab(HerosView::Tab::Fates);
  screen_.showPnlByName("fatePnl");
  screen_.markTabButton("btn_fate");
  // A hero not yet owned shows its fates but cannot raise them.
  for (const char* button : {"btnUp", "btnUp10"}) {
    screen_.widget<Button>(button)->setDimmed(!screen_.owned());
  }
  const Hero& hero = *screen_.hero();
  const GameData& data = screen_.role().data();
  const HeroRow* row = hero.getBasicData();
  for (int i = 1; i <= kFates; ++i) {
    const int fateId = row ? row->getFate(i) : 0;
    // A missing or zero level counts as 1. The record key is built from the position, such as
    // "fate2_level", not from the fate's id.
    const int level = std::max(hero.record()["fate" + std::to_string(i) + "_level"].toInt(), 1);
    auto* item = screen_.widget("fateItem" + std::to_string(i));
    // A hero without a table row has fate id 0 here, which is raised to 1 so that a valid picture
    // name results.
    item->find<ImageView>("imgIcon")->setPicture(fateIcon(std::max(fateId, 1)));
    item->find("imgSelected")->setVisible(i == selected_);
    item->find<Text>("lblLevel")->setText(std::to_string(level));
    if (i != selected_) continue;
    const FateRow* fate = data.heroes ? data.heroes->fate(fateId) : nullptr;
    // The description takes its values from the current level and the price from the one after: at
    // level 4, the text uses row 4 and the gold row 5. Without a following row the gold shows 0.
    const FateLevelRow* now = data.heroes ? data.heroes->fateLevel(fateId, level) : nullptr;
    const FateLevelRow* next = data.heroes ? data.heroes->fateLevel(fateId, level + 1) : nullptr;
    auto* detail = screen_.widget("fateDetail");
    detail->find<ImageView>("imgIcon")->setPicture(fateIcon(std::max(fateId, 1)));
    auto* name = detail->find<Text>("lblFateName");
    name->setText(fate ? fate->name : std::string());
    auto* levelLabel = detail->find<Text>("lblFateLevel");
    levelLabel->setText(screen_.texts().formatMsg("LEVEL_STRING", {level}));
    // Placed 12 beyond the name's width, so the name has to be set first: a name at 40 that is 80
    // wide puts the level at 132.
    levelLabel->setPosition(name->position().x + name->contentSize().width + 12,
                            levelLabel->position().y);
    // Stays empty when the level has no row; the description is then formatted without values.
    std::vector<Value> values;
    if (now) {
      for (const std::string& value : now->desc) values.emplace_back(value);
    }
    detail->find<Text>("lblFateDesc")
        ->setText(fate ? StringFormator::format(fate->desc, values) : std::string());
    screen_.widget<Text>("lblFateGold")->setText(std::to_string(next ? next->reqGold : 0));
  }
  screen_.app().announceGuideEvent("SHOW_FATE_SUCCESS");
}

void HeroFatesTab::replied(bool hasResult) {
  // A reply without a result leaves the screen as it was, with no glow and no guide event.
  if (!hasResult) return;
  showFate();
  // The header is refreshed along with the tab, so its attributes and button tips follow the new
  // fate level.
  screen_.header().updateHeroAttribute();
  screen_.header().showBtnTips();
  screen_.showCatalog(screen_.catalog(), false);
  // The raised fate glows; the screen stays usable meanwhile.
  HeroArt::playEffect(*screen_.widget("fateItem" + std::to_string(selected_)),
                      {.name = "fate_up", .rig = "effects/buff", .clip = "animation"}, nullptr);
  screen_.app().announceGuideEvent("HERO_FATE_UP_SUCCESS");
}

}  // namespace hm
