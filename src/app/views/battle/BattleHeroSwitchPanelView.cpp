/*
 * Pairs the front and backup portraits of one slot and separates asking for a swap from showing
 * it. A touch ends in doSwitch, which only sends out an event; switchHeroes then plays the
 * exchange when it is called. The two pointers follow the roles, not the widgets, so they trade
 * contents with each swap.
 */
#include "app/views/battle/BattleHeroSwitchPanelView.h"

#include "app/views/battle/BattleHeroPanelView.h"
#include "battle/FightCore.h"
#include "battle/Player.h"
#include "battle/Troop.h"
#include "engine/actions/Action.h"
#include "engine/ui/ImageView.h"

namespace hm {

BattleHeroSwitchPanelView::BattleHeroSwitchPanelView(AppBase& app, Widget& widget, int slot,
                                                     FightCore& fight)
    : app_(&app), widget_(&widget), slot_(slot), fight_(&fight) {
  // Without a player line both units are null, and the two portraits show empty slots.
  Player* line = fight.getAttack().getPlayerById(1);
  BattleUnitBase* front = line ? line->frontAt(slot) : nullptr;
  BattleUnitBase* back = line ? line->backupAt(slot) : nullptr;
  img1_ = std::make_unique<BattleHeroPanelView>(app, *widget.find<ImageView>("imgHero1"), front,
                                                fight, *this);
  img2_ = std::make_unique<BattleHeroPanelView>(app, *widget.find<ImageView>("imgHero2"), back,
                                                fight, *this);
  img1_->setMask(false);
  img2_->setMask(true);
}

// Defined here because the header only declares BattleHeroPanelView, and unique_ptr needs the
// complete type to delete it.
BattleHeroSwitchPanelView::~BattleHeroSwitchPanelView() = default;

void BattleHeroSwitchPanelView::doSwitch() {
  // running_ stays above 0 until both portraits have arrived, so no new swap is asked for during
  // the slide.
  if (running_ > 0 || !fight_->switchCheck(slot_)) return;
  events_.dispatch(HeroSwitch{slot_});
}

void BattleHeroSwitchPanelView::switchHeroes() {
  ImageView* going = img1_->getView();
  ImageView* coming = img2_->getView();
  const Vec2 frontPlace = going->position();
  const Vec2 backPlace = coming->position();
  // Both stop where the other stood; the layout must not put them back.
  going->clearLayoutParams();
  coming->clearLayoutParams();
  going->setLocalZ(1);
  coming->setLocalZ(2);
  // The roles change before the slide, so front() already gives the incoming portrait and img2_ in
  // the callback below is the outgoing one.
  std::swap(img1_, img2_);
  // One count for each of the two slides; each takes one off when it ends.
  running_ = 2;
  going->runAction(sequence(
      spawn(easeIn(moveTo(kSwapSeconds, backPlace), 0.5f), scaleTo(kSwapSeconds, kBackupScale)),
      call([this] { --running_; })));
  coming->runAction(sequence(
      spawn(easeIn(moveTo(kSwapSeconds, frontPlace), 0.5f), scaleTo(kSwapSeconds, 1)), call([this] {
        // The cooldown and the masks wait for the end of the slide, so the portraits keep their
        // old shading while they move.
        img2_->startCoolDown();
        img2_->setMask(true);
        img1_->setMask(false);
        --running_;
      })));
}

void BattleHeroSwitchPanelView::tick(double dt) {
  img1_->tick(dt);
  img2_->tick(dt);
}

}  // namespace hm
