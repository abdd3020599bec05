/*
 * Keeps one battle portrait in step with its unit by polling: each tick reads the unit's hit
 * points, anger and state afresh, takes one off a running swap cooldown and decides whether the
 * main skill may be cast. That decision is stored, and a later touch goes by the stored answer
 * instead of testing the conditions again. A touch on a unit in backup goes to the owning slot,
 * which starts the cooldown here once its swap animation ends. Tick and touch both drive the anger
 * frame through its empty, "full" and "release" states. A portrait without a unit ignores ticks
 * and touches.
 */
#include "app/views/battle/BattleHeroPanelView.h"

#include <algorithm>
#include <cmath>

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/models/Config.h"
#include "app/models/Role.h"
#include "app/proxys/guide/NavHelpProxy.h"
#include "app/views/battle/BattleArt.h"
#include "app/views/battle/BattleFx.h"
#include "app/views/battle/BattleHeroSwitchPanelView.h"
#include "battle/BattleUnitBase.h"
#include "battle/FightCore.h"
#include "battle/Player.h"
#include "battle/SkillBase.h"
#include "battle/Soldier.h"
#include "battle/Troop.h"
#include "engine/Director.h"
#include "engine/actions/Action.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Text.h"

namespace hm {

namespace {

constexpr int kMaxStars = 5;
constexpr float kStarSpacing = 20;
// A fifth of full opacity (51 of 255), the dim end of the low-health blink.
constexpr uint8_t kWarningLow = 51;
// The tag lets the blink be stopped without ending other actions on the same widget.
constexpr int kBlinkTag = 31;
// Stars are added at order 5, so the anger frame lies over them and the cooldown cover over both.
constexpr int kAngerFrameZ = 6;
constexpr int kCoverZ = 7;
constexpr Color kAutoTip{255, 102, 34, 255};
constexpr Color kStarUp{255, 120, 90, 255};
constexpr int kHintLevelLimit = 5;
constexpr float kStripWidth = 690;

constexpr const char* kEmptySlot = "images/battle/bt_position_null.png";
constexpr const char* kAngerBar = "images/battle/bt_engry_bar.png";
constexpr const char* kAngerBarFull = "images/battle/bt_engry_bar_max.png";
constexpr const char* kCooldownCover = "images/battle/alpha_60_block.png";

// Prefers the picture baked for the exact stage; otherwise several stages can share a frame by
// quality. A stage below 1 counts as 1, and a quality of 4 gives images/ui/frame_purple.png.
std::string framePicture(int stage) {
  std::string baked = "images/battle/hero_frame/" + std::to_string(std::max(stage, 1)) + ".png";
  if (BattleArt::hasPicture(baked)) return baked;
  static constexpr const char* kFrames[] = {"white", "green", "blue", "purple", "orange", "red"};
  const StageLook* look = Config::stageColor(std::max(stage, 1));
  // The clamp keeps the index inside the six names; a stage without a look gets the first, white.
  const int quality = look ? std::clamp(look->quality, 1, 6) : 1;
  return "images/ui/frame_" + std::string(kFrames[quality - 1]) + ".png";
}

}  // namespace

BattleHeroPanelView::BattleHeroPanelView(AppBase& app, ImageView& widget, BattleUnitBase* unit,
                                         FightCore& fight, BattleHeroSwitchPanelView& owner)
    : app_(&app), view_(&widget), hero_(unit), fight_(&fight), owner_(&owner) {
  build();
}

// Stars past the fifth recolour earlier ones instead of adding more: 3 gives 3 shown and 0
// upgraded, 7 gives 5 and 2, and 10 or more gives 5 and 5. A negative count gives 0 and 0.
BattleHeroPanelView::Stars BattleHeroPanelView::starsOf(int star) {
  const int shown = std::clamp(star, 0, kMaxStars);
  return {shown, std::clamp(star - kMaxStars, 0, shown)};
}

// Dividing by n + 1 leaves equal margins at both ends, so the row is centred. With a width of 100
// and n = 3 the strip is 60 wide from x = 20, and the stars stand at 35, 50 and 65.
float BattleHeroPanelView::starX(int i, int n, float width) {
  const float strip = kStarSpacing * static_cast<float>(n);
  const float start = width / 2 - strip / 2;
  return start + strip * static_cast<float>(i) / static_cast<float>(n + 1);
}

// Looks up the widgets of the layout and fills in what stays fixed for the fight: face, stars and
// frame. The bars are refreshed here once so that they are right before the first tick.
void BattleHeroPanelView::build() {
  hp_ = view_->find<ProgressBar>("pbHp");
  anger_ = view_->find<ProgressBar>("pbMagic");
  warning_ = view_->find<Widget>("frameHpLower");
  mask_ = view_->find<Widget>("pnlMask");
  warning_->setVisible(false);
  auto* star = view_->find<Text>("img_star");
  star->setVisible(false);
  auto* frame = view_->find<ImageView>("imgFrame");
  view_->onTap([this] { onTouch(); });
  // An empty slot keeps its tap handler, but onTouch, tick and startCoolDown all return early
  // without a unit, so the bars hidden here are not refreshed later.
  if (!hero_) {
    frame->setPicture(BattleArt::hasPicture(kEmptySlot) ? kEmptySlot : "images/ui/frame_slot.png");
    hp_->setVisible(false);
    anger_->setVisible(false);
    view_->find<Widget>("bgHp")->setVisible(false);
    view_->find<Widget>("bgMagic")->setVisible(false);
    return;
  }
  auto* face = view_->find<ImageView>("imgFace");
  const std::string portrait = BattleArt::portrait(hero_->getSkin());
  if (BattleArt::hasPicture(portrait)) {
    face->setPicture(portrait);
    face->setVisible(true);
  }
  const Stars stars = starsOf(hero_->getData().star);
  const float width = view_->contentSize().width;
  for (int i = 1; i <= stars.shown; ++i) {
    std::unique_ptr<Widget> copy = star->cloneWidget();
    // The copy comes from a hidden, laid-out template: its layout rules are dropped so that they
    // cannot override the position set below, and it has to be made visible itself.
    copy->clearLayoutParams();
    copy->setVisible(true);
    copy->setTag(100 + i);
    copy->setPosition({starX(i, stars.shown, width), view_->contentSize().height + 2});
    if (i <= stars.upgraded) static_cast<Text*>(copy.get())->setTextColor(kStarUp);
    view_->addChild(std::move(copy), 5);
  }
  frame->setPicture(framePicture(hero_->getData().stage));
  refreshBars();
}

Vec2 BattleHeroPanelView::getPosition() const {
  return view_->position();
}

Vec2 BattleHeroPanelView::getAbsolutePosition() const {
  Vec2 at = view_->position();
  for (const Node* n = view_->parent(); n; n = n->parent()) at = at + n->position();
  return at;
}

bool BattleHeroPanelView::masked() const {
  return mask_->visible();
}

bool BattleHeroPanelView::warningShown() const {
  return warning_->visible();
}

void BattleHeroPanelView::setMask(bool shown) {
  mask_->setVisible(shown);
}

// The tests run from general to particular: no unit or a finished fight ignores the touch,
// automatic play answers with a tip, a backup asks its slot for a swap, and a front unit casts if
// the last tick allowed it.
void BattleHeroPanelView::onTouch() {
  if (!hero_ || fight_->isEnd()) return;
  if (fight_->config().AUTO) {
    const Vec2 at = view_->toWorld({view_->contentSize().width / 2, view_->contentSize().height});
    app_->showFlyText({{app_->texts().tip("BATTLE_AUTO"), kAutoTip}}, at);
    return;
  }
  if (!fight_->getAttack().hasInBattle()) return;
  if (hero_->isInBackup()) {
    // The swap is refused here while the fight is paused or the cooldown runs; doSwitch adds the
    // slot's own checks.
    if (fight_->isPause() || cooldown_ > 0) return;
    owner_->doSwitch();
    app_->announceGuideEvent("NAV_HELP_CLOSE");
    return;
  }
  if (!canCast_) return;
  if (auto* soldier = dynamic_cast<Soldier*>(hero_); soldier && soldier->test_skill5()) {
    // Cleared at once so that a second touch before the next tick cannot cast again; that tick
    // works the value out anew.
    canCast_ = false;
    if (auto* frame = dynamic_cast<SkeletonNode*>(angerFrame_)) {
      angerState_ = "release";
      frame->setToSetupPose();
      frame->play("max release", false);
    } else if (angerFrame_) {
      // The glow built in code may still be pulsing, so its endless action is stopped before it
      // grows, fades and hides.
      angerState_ = "release";
      angerFrame_->stopAllActions();
      angerFrame_->runAction(sequence(spawn(scaleTo(0.25, 1.6f), fadeOut(0.25)), hide()));
    }
  }
  app_->announceGuideEvent("NAV_HELP_CLOSE");
}

// Called by the slot panel on the portrait that has just moved to the back. The cover is built on
// the first call and reused after that; the view owns it and cover_ only points to it.
void BattleHeroPanelView::startCoolDown() {
  if (!hero_ || hero_->isDie()) return;
  cooldown_ = fight_->config().COOLDOWN;
  if (!cover_) {
    auto cover = std::make_unique<ProgressBar>();
    if (BattleArt::hasPicture(kCooldownCover))
      cover->setPicture(kCooldownCover, Insets{1, 1, 1, 1});
    cover->setDirection(BarDirection::Radial);
    cover->setFillColor({20, 12, 8, 170});
    cover->setContentSize(view_->contentSize());
    // Anchored at its centre so that the mirroring below flips the cover in place instead of
    // moving it off the portrait.
    cover->setAnchor({0.5f, 0.5f});
    cover->setPosition({view_->contentSize().width / 2, view_->contentSize().height / 2});
    cover->setScale(-1, 1);  // the shade sweeps back the other way
    cover_ = view_->addChild(std::move(cover), kCoverZ);
  }
  refreshCooldown();
}

void BattleHeroPanelView::refreshCooldown() {
  if (!cover_) return;
  // At least 1, so that a configured cooldown of 0 does not divide by zero. With 90 ticks in all
  // and 45 left the cover stands at 50 percent.
  const int total = std::max(fight_->config().COOLDOWN, 1);
  cover_->setPercent(cooldown_ > 0 ? static_cast<float>(cooldown_) * 100 / static_cast<float>(total)
                                   : 0);
}

// Needs a unit. A maximum of 0 shows an empty bar instead of dividing by zero, and a unit without
// an anger value counts as having 0.
void BattleHeroPanelView::refreshBars() {
  const double max = hero_->getMaxHp();
  const float hp = max > 0 ? static_cast<float>(hero_->getHp() * 100 / max) : 0;
  hp_->setPercent(hp);
  const double maxAnger = fight_->config().MAX_ANGRY;
  const double anger = hero_->getAngry().value_or(0);
  anger_->setPercent(maxAnger > 0 ? static_cast<float>(anger * 100 / maxAnger) : 0);
  // The picture is changed only when anger crosses the maximum, with angerBarFull_ remembering
  // which one is set, so it is not set again every frame.
  if (anger < maxAnger && angerBarFull_) {
    anger_->setPicture(kAngerBar);
    angerBarFull_ = false;
  } else if (anger >= maxAnger && !angerBarFull_) {
    anger_->setPicture(kAngerBarFull);
    angerBarFull_ = true;
  }
  refreshWarning(hp);
}

// Acts on changes only, with the frame's visibility as the memory: the blink starts once below 30
// percent and stops once the unit is back at 30 or more. Death ends it whatever the percentage.
void BattleHeroPanelView::refreshWarning(float hpPercent) {
  if (hero_->isDie()) {
    if (blinking_) warning_->stopActionsByTag(kBlinkTag);
    blinking_ = false;
    warning_->setVisible(false);
    return;
  }
  if (hpPercent < kLowHpPercent && !warning_->visible()) {
    warning_->setVisible(true);
    // Starts at the dim end, so the first fade up matches every later round of the loop.
    warning_->setOpacity(kWarningLow);
    warning_->runAction(repeatForever(sequence(fadeTo(0.5, 255), fadeTo(0.5, kWarningLow))),
                        kBlinkTag);
    blinking_ = true;
    // Inside the change to low health, so the hint is raised once for each drop and not every
    // frame, and only if the slot can be swapped.
    if (hero_->getPlayer().canSwitchHero(hero_->getPos())) raiseHint("HELP_CHANGE_HERO", {88, 91});
  } else if (hpPercent >= kLowHpPercent && warning_->visible()) {
    warning_->stopActionsByTag(kBlinkTag);
    blinking_ = false;
    warning_->setVisible(false);
  }
}

// All conditions must hold together: the unit is in front, alive and free to act, its anger is
// full, no recovery or main skill is running, the main skill finds a target and no blocking status
// is on it.
bool BattleHeroPanelView::mayCast() const {
  if (hero_->isInBackup() || hero_->isDie() || hero_->isPause() || hero_->isMoveToBattle()) {
    return false;
  }
  if (hero_->getAngry().value_or(0) < fight_->config().MAX_ANGRY) return false;
  if (hero_->recovery() > 0) return false;
  if (const SkillBase* current = hero_->getCurrentSkill(); current && current->isMain()) {
    return false;
  }
  SkillBase* main = hero_->getMainSkill();
  if (!main) return false;
  // Asking for targets may draw a random one; the draw must not shift the fight's own.
  const Random rules = fight_->rules();
  const bool aimed = !hero_->getTargets(main).targets.empty();
  fight_->rules() = rules;
  if (!aimed) return false;
  if (hero_->has(UnitStatus::Blackout) || hero_->has(UnitStatus::Silent) ||
      hero_->has(UnitStatus::Frozen)) {
    return false;
  }
  return fight_->getAttack().hasInBattle();
}

// Moves the anger frame between its states. Losing permission hides a "full" frame but leaves a
// "release" alone, because casting itself takes permission away and the closing effect has to play
// out.
void BattleHeroPanelView::showAngerFrame(bool allowed) {
  if (!allowed) {
    if (angerState_ == "full" && angerFrame_) {
      angerFrame_->setVisible(false);
      angerState_.clear();
    }
    return;
  }
  // Built when first needed, from the rig if there is one and otherwise from a glow and a ring. It
  // is hidden at first so that the visibility test below lets its first appearance through.
  if (!angerFrame_) {
    const Vec2 centre{view_->contentSize().width / 2, view_->contentSize().height / 2};
    if (auto rig = BattleArt::effect("effects/AngryMax", 0.9f)) {
      rig->setPosition(centre);
      angerFrame_ = view_->addChild(std::move(rig), kAngerFrameZ);
    } else {
      auto glow = std::make_unique<Node>();
      glow->setPosition(centre);
      glow->add<GlowNode>(Color{255, 210, 90, 150}, 62, 0.5f);
      glow->add<RingNode>(Color{255, 236, 140, 255}, 38, 52);
      angerFrame_ = view_->addChild(std::move(glow), kAngerFrameZ);
    }
    angerFrame_->setVisible(false);
  }
  // A full frame already on screen is left to loop. After a release the frame may still be
  // visible, so that state passes and the appearance starts over.
  if (angerState_ != "release" && angerFrame_->visible()) return;
  if (angerState_ != "full" && !mask_->visible()) raiseHint("HELP_USE_SKILL", {0, 103});
  angerFrame_->setVisible(true);
  angerState_ = "full";
  if (auto* rig = dynamic_cast<SkeletonNode*>(angerFrame_)) {
    rig->setToSetupPose();
    rig->play("max appear", false);
    rig->queue("max full", {.loop = true});
  } else {
    // Undoes what the release left behind, its larger scale and faded opacity, before the frame
    // pops up from 0.6 and settles into its pulse.
    angerFrame_->stopAllActions();
    angerFrame_->setOpacity(255);
    angerFrame_->setScale(0.6f);
    angerFrame_->runAction(sequence(
        easeOut(scaleTo(0.2, 1), 2), call([frame = angerFrame_] {
          frame->runAction(repeatForever(sequence(scaleTo(0.45, 1.08f), scaleTo(0.45, 1))));
        })));
  }
}

// The order matters: the bars and cooldown come first, then canCast_ is settled and the anger
// frame follows it. The elapsed time is unused, so the cooldown counts ticks, not seconds.
void BattleHeroPanelView::tick(double /*dt*/) {
  if (!hero_) return;
  refreshBars();
  if (cooldown_ > 0) {
    --cooldown_;
    refreshCooldown();
  }
  canCast_ = mayCast();
  showAngerFrame(canCast_);
  // Runs once, at the first tick that finds the unit dead. Hiding the frame here also ends a
  // release still on show, which showAngerFrame leaves visible.
  if (hero_->isDie() && !grey_) {
    grey_ = true;
    view_->setGrey(true);
    if (auto* face = view_->findOptional<ImageView>("imgFace")) face->setGrey(true);
    if (angerFrame_) angerFrame_->setVisible(false);
  }
}

// Queues a one-step guide that points at this portrait, followed by a closing step. Nothing
// happens in automatic play, for a role with GUID 0 or above level 5; level 5 itself still gets
// hints.
void BattleHeroPanelView::raiseHint(const std::string& key, Vec2 offset) {
  if (fight_->config().AUTO || app_->role().getGUID() == 0 ||
      app_->role().getLevel() > kHintLevelLimit) {
    return;
  }
  if (!ScreenRegistry::find("NavHelpView")) return;
  const float width = Director::exists() ? Director::instance().visibleSize().width : 960;
  const Vec2 portrait = view_->position();
  const Vec2 panel = owner_->widget().position();
  // Adds the portrait's place in its slot, the slot's place in the strip and the margin that
  // centres a 690 wide strip. On a 960 wide window that margin is 135, so a portrait at 10 in a
  // slot at 200 with offset 0 gives 345.
  const float x = offset.x + portrait.x + panel.x + (width - kStripWidth) / 2;
  const Value step{{"scheduleClose", 3},
                   {"zorder", 0},
                   {"circle", Value{{"eventCatch", "NAV_HELP_CLOSE"},
                                    {"hold", false},
                                    {"pt", Value::list({x, offset.y})}}},
                   {"npc", Value{{"x", 0}, {"y", 300}, {"text", app_->texts().tip(key)}}}};
  const Value entry{{"viewName", "NavHelpView"},
                    {"dialogue", Value::list({step, Value{{"close", true}}})}};
  auto& guide = app_->sharedProxy<NavHelpProxy>();
  guide.setData(Value::list({entry}));
  guide.showNext();
}

}  // namespace hm
