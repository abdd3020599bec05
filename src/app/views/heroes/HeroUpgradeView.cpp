/*
 * Turns a stepper value into a set of potions and sends that set. update() sets the stepper's
 * range and starts it at the highest level the plan allows; letting go of the stepper runs
 * allocate(), which draws the potions and stores them in request_, and the level button sends
 * request_ as it stands. The plan itself is not kept: plan() gathers it anew from the player's
 * items, level and hero each time. The dialog closes when the feeding reply arrives with a result.
 */
#include "app/views/heroes/HeroUpgradeView.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/frame/Widgets.h"
#include "app/models/GameData.h"
#include "app/models/Hero.h"
#include "app/models/Role.h"
#include "app/proxys/heroes/HeroProxy.h"
#include "app/views/heroes/HeroArt.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Stepper.h"
#include "engine/ui/Text.h"
#include "tables/content/ContentTables.h"
#include "tables/content/ItemTable.h"
#include "tables/content/ProfileTables.h"

namespace hm {

HM_REGISTER_SCREEN(HeroUpgradeView);

namespace {
constexpr float kIconStep = 84;
}

void HeroUpgradeView::onCreate() {
  createUILayer("heroes/heroUpgradeView");
  widget("itemTemplate")->setVisible(false);
  stepper_ = widget<Stepper>("stepper");
  // While the value moves only the number follows; the potions are worked out on release, so
  // request_ belongs to the last released level.
  stepper_->onChanged([this](int value) { showAmount(value); });
  stepper_->onReleased([this](int value) { allocate(value); });
  onTap("btnClose", [this] { close(); });
  onTap("btnLevelUp", [this] { send(); });
}

void HeroUpgradeView::update(const Params& params) {
  heroId_ = params.heroId;
  // Taken once, so a second update() does not add another listener that would close the dialog.
  if (!proxy_ && params.proxy) {
    proxy_ = params.proxy;
    hold(proxy_);
    listen(*proxy_, [this](const AddExpByItemSuccess& event) {
      if (event.retval.present()) close();
    });
  }
  const FeedingPlan feeding = plan();
  const int top = feeding.topLevel();
  // The top level can lie below the hero's own, and the larger of the two keeps the range from
  // turning upside down.
  stepper_->setRange(feeding.heroLevel, std::max(top, feeding.heroLevel));
  stepper_->setValue(top);
  // The label and the potions are drawn directly, so the first display does not depend on the
  // stepper reporting the value set above.
  showAmount(top);
  allocate(top);
}

FeedingPlan HeroUpgradeView::plan() const {
  FeedingPlan feeding;
  const GameData& data = role().data();
  for (int k = 0; k < FeedingPlan::kKinds; ++k) {
    // The index k is the potion kind throughout: kPotions, owned, worth and the counts sent all
    // share this order.
    feeding.owned[static_cast<size_t>(k)] = role().itemAmount(kPotions[k]);
    const ItemRow* row = data.content->items().item(kPotions[k]);
    // A potion without an item row is worth 0 experience.
    feeding.worth[static_cast<size_t>(k)] = row ? Value(row->effect).integer() : 0;
  }
  const auto& exps = data.content->profile().exps();
  // Level 1 reads the first row of the table. Past the table the need is a quarter of the largest
  // 64-bit value, more than potions could meet while leaving room to add to it. The table is
  // captured by reference, so the plan must not outlive the content tables.
  feeding.levelNeed = [&exps](int level) -> int64_t {
    // A level past the table cannot be completed.
    return level >= 1 && static_cast<size_t>(level) <= exps.size()
               ? exps[static_cast<size_t>(level) - 1].hero
               : INT64_MAX / 4;
  };
  if (const Hero* hero = role().getHeroByHeroId(heroId_)) {
    feeding.heroLevel = hero->getLevel();
    feeding.heroExp = hero->record()["exp"].integer();
  }
  feeding.teamLevel = static_cast<int>(role().getLevel());
  return feeding;
}

void HeroUpgradeView::showAmount(int level) {
  // The label reads one above the stepper's value: 9 is shown as 10.
  widget<Text>("lblAmount")->setText(std::to_string(level + 1));
}

// Redraws the portrait and the potion row for a level and replaces the stored request. Without the
// hero it returns early and leaves both as they were.
void HeroUpgradeView::allocate(int level) {
  const Hero* hero = role().getHeroByHeroId(heroId_);
  if (!hero) return;
  auto* portrait = widget("pnlHero");
  portrait->find<Text>("lblLevel")->setText(std::to_string(hero->getLevel()));
  portrait->find<ImageView>("imgFrame")->setPicture(HeroArt::stageFrame(hero->getStage()));
  portrait->find<ImageView>("imgHead")->setPicture(HeroArt::portrait(*hero));
  const FeedingPlan::Counts taken = plan().allocate(level);
  auto* row = widget("pnlItems");
  row->removeAllChildren();
  float x = 0;
  const auto& items = role().data().content->items();
  for (int k = 0; k < FeedingPlan::kKinds; ++k) {
    const int64_t count = taken[static_cast<size_t>(k)];
    // Kinds not needed are skipped without moving x, so the icons stand without gaps: the first
    // and third kinds alone lie at 0 and 84.
    if (count <= 0) continue;
    const ItemRow* item = items.item(kPotions[k]);
    auto icon = widget("itemTemplate")->cloneWidget();
    icon->clearLayoutParams();
    icon->setAnchor({0, 0});
    icon->setVisible(true);
    icon->setPosition(x, 0);
    icon->find<ImageView>("imgIcon")->setPicture(
        "images/items/" + std::to_string(item ? item->icon : kPotions[k]) + ".png");
    icon->find<ImageView>("imgFrame")->setPicture(HeroArt::itemFrame(item ? item->class_ : 1));
    icon->find<Text>("lblCount")->setText(std::to_string(count));
    row->addChild(std::move(icon));
    x += kIconStep;
  }
  // Potions that cannot complete the hero's level leave the row empty: it says so, and the
  // level button, which would send nothing, stands greyed.
  const bool feeds = x > 0;
  widget("lblNoItems")->setVisible(!feeds);
  widgets::setEnabled(*widget("btnLevelUp"), feeds);
  // Stored from the same counts that were just drawn, so what is sent is what the row shows.
  request_ = taken;
}

// Sends nothing before the first allocation, without a proxy or when all counts are zero.
void HeroUpgradeView::send() {
  if (!request_ || !proxy_) return;
  const FeedingPlan::Counts& counts = *request_;
  if (std::all_of(counts.begin(), counts.end(), [](int64_t n) { return n <= 0; })) return;
  // All the counts go out, zeros included, because a count is matched to its potion by its place.
  proxy_->add_exp_by_item(heroId_, std::vector<int64_t>(counts.begin(), counts.end()),
                          widget("btnLevelUp"));
}

}  // namespace hm
