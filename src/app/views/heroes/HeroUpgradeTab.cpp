/*
 * Draws the cost of the next stage into six fixed item slots and puts the hero at its present
 * stage beside the hero one stage on. showUpgrade() looks up the cost by the hero's upgrade type
 * and stage and leaves the item ids in itemIds_, where the slot taps find them. The confirm button
 * only sends a request through the screen's proxy; nothing here changes the hero.
 */
#include "app/views/heroes/HeroUpgradeTab.h"

#include <string>

#include "app/frame/AppBase.h"
#include "app/models/Config.h"
#include "app/models/GameData.h"
#include "app/models/Hero.h"
#include "app/models/Role.h"
#include "app/proxys/heroes/HeroProxy.h"
#include "app/views/heroes/HeroArt.h"
#include "app/views/heroes/HerosView.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "tables/HeroCatalog.h"
#include "tables/HeroExtraRows.h"
#include "tables/HeroRow.h"
#include "tables/content/ContentTables.h"
#include "tables/content/ItemTable.h"

namespace hm {

namespace {
constexpr Color kShort{255, 0, 0, 255};
constexpr Color kEnough{0, 255, 0, 255};
}  // namespace

HeroUpgradeTab::HeroUpgradeTab(HerosView& screen) : screen_(screen) {
  screen_.onTap("btnLevelUp", [this] {
    if (!screen_.unlocked() || !screen_.owned()) return;
    // The power is noted before the request goes out, while the hero still has its old stage.
    screen_.keepOldPower();
    screen_.proxy().stage_up(screen_.selectedHeroId(), screen_.widget("btnLevelUp"));
  });
  for (int i = 1; i <= kItems; ++i) {
    screen_.onTap("pnlItem" + std::to_string(i), [this, i] {
      // The id is read at the tap, so one handler serves whichever item the slot shows; 0 marks an
      // empty slot and does nothing.
      if (itemIds_[i - 1] > 0) screen_.openItemGuide(itemIds_[i - 1]);
    });
  }
}

void HeroUpgradeTab::showUpgrade() {
  if (!screen_.hero()) return;
  screen_.setTab(HerosView::Tab::Upgrade);
  screen_.showPnlByName("upgradePnl");
  screen_.markTabButton("btn_upgrade");
  const Hero& hero = *screen_.hero();
  const GameData& data = screen_.role().data();
  const HeroRow* row = hero.getBasicData();
  // Null when the hero has no basic row, the catalog is not loaded or the stage has no cost: then
  // all six slots are hidden and the gold reads 0.
  const StageCost* cost =
      row && data.heroes ? data.heroes->stageCost(row->getUpType(), hero.getStage()) : nullptr;
  for (int i = 1; i <= kItems; ++i) {
    auto* panel = screen_.widget("pnlItem" + std::to_string(i));
    // Slots count from 1 and cost items from 0. With two items, slots 3 to 6 get no item and are
    // hidden.
    const ItemAmount* need = cost && static_cast<size_t>(i) <= cost->items.size()
                                 ? &cost->items[static_cast<size_t>(i - 1)]
                                 : nullptr;
    // Written before the slot can be skipped, so an id from the hero shown before does not stay
    // behind a hidden slot.
    itemIds_[i - 1] = need ? need->itemId : 0;
    panel->setVisible(need && need->itemId > 0);
    if (!need || need->itemId <= 0) continue;
    const int64_t held = screen_.role().itemAmount(need->itemId);
    const auto needed = static_cast<int64_t>(need->amount);
    auto* amount = panel->find<Text>("lblAmount");
    amount->setText(std::to_string(held) + "/" + std::to_string(needed));
    // Holding 3 of 10 is red; holding exactly 10 of 10 is green.
    amount->setTextColor(held < needed ? kShort : kEnough);
    const ItemRow* item = data.content ? data.content->items().item(need->itemId) : nullptr;
    // An item without a row falls back to its own id as the picture name and to the frame of class
    // 1.
    panel->find<ImageView>("imgIcon")->setPicture(
        "images/items/" + std::to_string(item ? item->icon : need->itemId) + ".png");
    panel->find<ImageView>("imgFrame")->setPicture(HeroArt::itemFrame(item ? item->class_ : 1));
  }
  screen_.widget<Text>("lblGold")->setText(std::to_string(cost ? cost->reqGold : 0));
  showHeroAt("pnlHeroOld", hero.getStage());
  // A stage without a look is taken as past the last one, so the arrow and the second portrait are
  // hidden.
  const bool hasNext = Config::stageColor(hero.getStage() + 1) != nullptr;
  screen_.widget("pnlHeroNew")->setVisible(hasNext);
  screen_.widget("imgArrow")->setVisible(hasNext);
  if (hasNext) showHeroAt("pnlHeroNew", hero.getStage() + 1);
  screen_.app().announceGuideEvent("HERO_DETAIL_SHOW_UPGRADE_DETAIL");
}

// Takes the stage as an argument so that the same hero can be drawn at a stage it has not reached.
// It needs a hero on the screen, which showUpgrade() has tested.
void HeroUpgradeTab::showHeroAt(const char* panelName, int stage) {
  const Hero& hero = *screen_.hero();
  auto* panel = screen_.widget(panelName);
  panel->find<ImageView>("imgHead")->setPicture(HeroArt::portrait(hero));
  panel->find<ImageView>("imgFrame")->setPicture(HeroArt::stageFrame(stage));
  const StageLook* look = Config::stageColor(stage);
  auto* name = panel->find<Text>("lblName");
  // Without a look for the stage the name goes without a suffix and the label keeps its colour.
  name->setText(hero.getName() + (look ? std::string(look->suffix) : std::string()));
  if (look) name->setTextColor(look->color);
}

}  // namespace hm
