/*
 * Keeps the drawing of one unit in step with the battle by two routes: the battle pushes poses,
 * tints, skins and floating texts through calls, while sync() pulls place, hit points and states
 * from the unit each frame. Poses reach the rig through playSetup and queueClip, which swap in
 * another clip where the rig lacks one. action_ holds the last pose that claimed it, and later
 * requests are refused or resumed by it. The shadow and the floating texts are children of the
 * road, not of the sprite, so they are placed and scaled separately. Once set, dying_ and
 * detached_ switch parts of sync() off for good.
 */
#include "app/views/battle/SoldierSprite.h"

#include <algorithm>
#include <cmath>

#include "app/frame/TextTables.h"
#include "app/views/battle/BattleArt.h"
#include "app/views/battle/BattleFx.h"
#include "app/views/battle/BattleStage.h"
#include "app/views/battle/BattleWords.h"
#include "app/views/battle/UnitBar.h"
#include "app/views/battle/VictoryWalk.h"
#include "battle/BattleUnitBase.h"
#include "engine/Director.h"
#include "engine/actions/Action.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Text.h"

namespace hm {

namespace {

// Counted in calls of sync(), not in seconds; a further hit starts the count again.
constexpr int kRedFrames = 3;
constexpr Color kHitTint{255, 70, 70, 255};
constexpr double kDeathFadeSeconds = 2;
constexpr float kShadowFall = 400;  // points of height at which the shadow vanishes
constexpr float kClipMix = 0.08f;   // seconds of blending between two clips
constexpr int kBarZ = 100;
constexpr int kOverlayZ = 200;
constexpr float kHeadroom = 8;        // points kept clear under the top bar
constexpr float kWidestShare = 0.5f;  // of the fight's width, the most a figure spans
constexpr float kFightWidth = 960;    // the road width a fight is played on
constexpr double kLeastFit = 0.3;     // a figure is never drawn smaller than this

// Matches by prefix, so "skill0" and "attack2" both count; playSetup uses it to choose the
// fallback clip.
bool isSkillClip(const std::string& clip) {
  return clip.starts_with("skill") || clip.starts_with("attack");
}

}  // namespace

// The unit's extra data decides where hit points show: without it the sprite carries its own bar,
// with hp set to "ui" the host's boss bar is used, and with other extra data there is no bar at
// all. The reach is measured once, on the own figure, and a later replacement skin does not change
// it.
SoldierSprite::SoldierSprite(BattleUnitBase& unit, BattleStage& stage)
    : unit_(&unit), stage_(&stage), facing_(unit.getScaleX()), ratio_(unit.getAttackRatio()) {
  buildFigure(BattleArt::figureRig(unit.getSkin()), true);
  if (skeleton_) reach_ = stage.figureReach(*skeleton_, BattleArt::figureRig(unit.getSkin()));
  const Value& extra = unit.getData().extra;
  if (!extra.present()) {
    bar_ = addChild(
        std::make_unique<UnitBar>(unit.getSide() == 1 ? UnitBar::Kind::Friend : UnitBar::Kind::Foe),
        kBarZ);
    bar_->setPosition({0, headHeight() + 12});
    // Stays hidden until syncBar first sees hit points that differ from the maximum.
    bar_->setVisible(false);
  } else if (extra["hp"].text() == "ui") {
    bossBar_ = true;
    if (Text* label = stage.host().bossLabel()) label->setText("");
  }
}

// Defined here because the header only forward-declares VictoryWalk, and the unique_ptr to it
// needs the complete type to destroy it.
SoldierSprite::~SoldierSprite() = default;

// The top of the figure as drawn: the rig's own height, or the table's when it draws none.
float SoldierSprite::headHeight() const {
  const float s = static_cast<float>(unit_->getData().scale);
  const float table = static_cast<float>(unit_->getSize().height) * s;
  const float drawn = skeleton_ ? skeleton_->contentSize().height : 0;
  // The smaller of the two heights wins when both are known: drawn 180 and table 150 give 150,
  // drawn 180 and table 0 give 180, and a rig that draws nothing gives the table's value.
  return drawn > 0 ? std::min(drawn, table > 0 ? table : drawn) : table;
}

bool SoldierSprite::barShown() const {
  return bar_ && bar_->visible();
}

// The range is tested before the array is read, so a status outside 1 to 3 simply answers false.
bool SoldierSprite::hasOverlay(int status) const {
  return status >= 1 && status <= 3 && overlays_[status - 1] != nullptr;
}

bool SoldierSprite::has(const std::string& clip) const {
  return skeleton_ && skeleton_->hasClip(clip);
}

// Replaces the figure and puts back on the new one what the sprite remembers: facing, speed and
// the loop listener. With `own` set, `rig` is ignored and the unit's skin is used. The caller must
// set loopListener_ to 0 before a rebuild, because setLoop would otherwise hand the old figure's
// listener id to the new one.
void SoldierSprite::buildFigure(const std::string& rig, bool own) {
  if (skeleton_) skeleton_->removeFromParent();
  const float scale = static_cast<float>(unit_->getData().scale);
  std::unique_ptr<SkeletonNode> figure;
  if (own) {
    figure = BattleArt::figure(unit_->getSkin(), scale);
  } else {
    // The prefix "heroes/" is seven characters long, so "heroes/x" is passed on as "x".
    figure = BattleArt::figure(rig.starts_with("heroes/") ? rig.substr(7) : rig, scale);
  }
  skeleton_ = addChild(std::move(figure));
  skeleton_->setScale(static_cast<float>(facing_), 1);
  skeleton_->setTimeScale(static_cast<float>(ratio_));
  if (skeleton_->player()) skeleton_->player()->setDefaultMix(kClipMix);
  // An opacity of 0 or less leaves the figure as it was built; values above 255 are capped before
  // the narrowing to eight bits.
  if (unit_->getData().opacity > 0) {
    skeleton_->setOpacity(static_cast<uint8_t>(std::min(unit_->getData().opacity, 255)));
  }
  if (loop_) setLoop(true);
}

// Clips a figure lacks fall back to the nearest one it has, so that a unit drawn on another
// rig still moves.
void SoldierSprite::playSetup(const std::string& clip, bool loop) {
  if (!skeleton_) return;
  // Bones and slots the new clip does not key would otherwise keep what the last clip left in
  // them.
  skeleton_->setToSetupPose();
  std::string name = clip;
  // A missing "skill2" becomes "attack1" if the rig has that and "stand" if not; a missing clip of
  // another kind goes straight to "stand".
  if (!has(name)) name = isSkillClip(clip) ? (has("attack1") ? "attack1" : "stand") : "stand";
  skeleton_->play(name, loop);
}

void SoldierSprite::queueClip(const std::string& clip, bool loop, float delay) {
  if (!skeleton_) return;
  skeleton_->queue(has(clip) ? clip : "stand", {.loop = loop, .delay = delay});
}

void SoldierSprite::addToRoad(Node& road) {
  const Value& extra = unit_->getData().extra;
  if (extra["shadow"].text() != "hide") {
    // A soft dark oval on the ground, as wide as the figure.
    const float width =
        std::max(40.f, static_cast<float>(unit_->getSize().width * unit_->getData().scale));
    auto shadow = std::make_unique<Node>();
    auto* oval = shadow->add<GlowNode>(Color{20, 12, 8, 120}, width * 0.55f, 0.45f);
    oval->setScale(1, 0.26f);
    shadow_ = road.addChild(std::move(shadow), kShadowZ);
  }
  // Places the sprite and shadow before the first frame is drawn. Hiding has to come after it,
  // though sync() then keeps the shadow hidden by copying the sprite's visibility.
  sync();
  if (unit_->isInBackup() || !unit_->isVisible()) hide();
}

// Adds the unit's offset itself, so callers pass x and y without it. The shadow shrinks with
// distance from the ground in either direction: a height of 100 gives scale 0.75, and 400 or more
// gives 0.
void SoldierSprite::setShadowPosition(double x, double y, double height) {
  if (!shadow_) return;
  const MotionNode& offset = unit_->offset();
  shadow_->setPosition({static_cast<float>(x + offset.x), static_cast<float>(y + offset.y)});
  const float scale = std::max(0.f, 1 - std::abs(static_cast<float>(height) / kShadowFall));
  shadow_->setScale(scale);
}

// Takes the tighter of two limits and never enlarges. With 300 points of room over the feet and
// clips reaching 600, the height allows 0.5; a standing width of 600 allows 480 / 600 = 0.8; the
// fit is 0.5. Without a parent or a measured reach it returns with fitted_ unset, so sync() tries
// again next frame.
void SoldierSprite::fitToField() {
  if (!parent() || reach_.stand.width <= 0 || reach_.clips.top() <= 0) return;
  fitted_ = true;
  const float x = static_cast<float>(unit_->picture().x);
  const float ground = static_cast<float>(unit_->getCrossPoint(x).y);
  // The feet are converted to world points because the room is taken from the host's field top,
  // while the reach is in the figure's own points.
  const float feet = parent()->toWorld({x, ground}).y;
  const float room = stage_->host().fieldTop() - kHeadroom - feet;
  const double tall = room > 0 ? room / reach_.clips.top() : kLeastFit;
  const double wide = kFightWidth * kWidestShare / reach_.stand.width;
  fit_ = std::clamp(std::min(tall, wide), kLeastFit, 1.0);
}

// Uses the narrower of the drawn and the table width, as headHeight does for height, so that a
// wide weapon or wing does not spread the numbers. Drawn 200, table 120 and a scale of 0.5 give
// 30.
float SoldierSprite::spreadHalfWidth() const {
  const float table = static_cast<float>(unit_->getSize().width * unit_->getData().scale);
  const float drawn = reach_.stand.width > 0 ? reach_.stand.width : table;
  return std::min(drawn, table > 0 ? table : drawn) * static_cast<float>(fit_ * drawScale_) / 2;
}

// The tint count and the bar's step come before the detached check, so both go on during a victory
// walk; place, shadow, hit points and overlays are then left alone.
void SoldierSprite::sync() {
  if (redFrames_ > 0 && --redFrames_ == 0) clearRed();
  if (bar_) bar_->step();
  if (detached_) return;
  if (!fitted_) fitToField();
  const MotionNode& at = unit_->picture();
  setPosition({static_cast<float>(at.x), static_cast<float>(at.y)});
  setRotation(static_cast<float>(at.angle));
  const double scale = drawScale_ * fit_;
  // Three factors multiply: the scale the battle asked for, the fit to the field and the unit's
  // own scale for this frame.
  setScale(static_cast<float>(scale * at.scaleX), static_cast<float>(scale * at.scaleY));
  if (shadow_) {
    const MotionNode ground = unit_->getCrossPoint(at.x);
    // The offset is taken off x here because setShadowPosition adds it again. The y passed is that
    // of the ground, so a unit in the air keeps its shadow below it.
    setShadowPosition(at.x - unit_->offset().x, ground.y, at.y - ground.y);
    shadow_->setVisible(visible());
  }
  syncBar();
  syncOverlays();
}

// A maximum of 0 or less reads as 0 percent instead of dividing by it; 50 of 200 gives 25.
void SoldierSprite::syncBar() {
  const double max = unit_->getMaxHp();
  const float percent = max > 0 ? static_cast<float>(unit_->getHp() * 100 / max) : 0;
  if (bossBar_) {
    if (ProgressBar* boss = stage_->host().bossBar()) boss->setPercent(percent);
    if (Text* label = stage_->host().bossLabel()) {
      label->setText(std::to_string(std::lround(std::max(0.0, unit_->getHp()))) + "/" +
                     std::to_string(std::lround(max)));
    }
    return;
  }
  // The dying check keeps the bar that die() hid from being shown again by the lost hit points.
  if (!bar_ || dying_) return;
  // The bar appears at the first difference from the maximum and stays, even when the unit is
  // healed to full.
  if (!barVisible_ && unit_->getHp() != max) {
    barVisible_ = true;
    bar_->setVisible(true);
  }
  bar_->setPercent(percent);
}

// Polls the states each frame, so no call is needed when one starts or runs out. A dying unit is
// skipped, or the overlays die() cleared would come back.
void SoldierSprite::syncOverlays() {
  if (dying_) return;
  for (int status = 1; status <= 3; ++status) {
    setOverlay(status, unit_->status(static_cast<UnitStatus>(status)) > 0);
  }
}

std::unique_ptr<Node> SoldierSprite::makeOverlay(int status) const {
  const float head = headHeight();
  if (status == 1) {
    if (auto rig = BattleArt::effect("effects/blackout", 1)) {
      rig->setPosition({0, head});
      rig->play("animation", true);
      return rig;
    }
    // Three little stars circling over the head.
    auto orbit = std::make_unique<Node>();
    orbit->setPosition({0, head + 8});
    orbit->setScale(1, 0.35f);
    // The turning wheel sits inside the flattened orbit, so the stars run along a fixed ellipse;
    // turning the flattened node itself would tilt the ellipse.
    auto* wheel = orbit->add<Node>();
    for (int i = 0; i < 3; ++i) {
      auto* star = wheel->add<GlowNode>(Color{255, 228, 96, 255}, 9, 0.45f);
      // A third of a turn in radians, which spaces the three stars evenly.
      const float angle = 2.0944f * static_cast<float>(i);
      star->setPosition({std::cos(angle) * 24, std::sin(angle) * 24});
    }
    wheel->runAction(repeatForever(rotateBy(0.9, 360)));
    return orbit;
  }
  if (status == 2) {
    std::unique_ptr<Node> seal =
        BattleArt::hasPicture("images/battle/bt_silent.png")
            ? BattleArt::picture("images/battle/bt_silent.png")
            : BattleWords::statusWord(stage_->texts(), "BATTLE_WORD_SILENT");
    seal->setAnchor({0.5f, 0});
    seal->setPosition({0, head + 5});
    seal->setScale(0.1f);
    seal->runAction(sequence(easeIn(scaleTo(0.1, 1.1f), 2), easeIn(scaleTo(0.1, 1), 2)));
    return seal;
  }
  if (auto rig = BattleArt::effect("effects/tied", 1)) {
    rig->play("animation", true);
    return rig;
  }
  // Roots wound about the feet.
  auto roots = std::make_unique<Node>();
  roots->setScale(1, 0.4f);
  for (int i = 0; i < 2; ++i) {
    // The second ring is 10 larger and 22 higher than the first, before the parent flattens both
    // to 0.4 of their height.
    auto* ring = roots->add<RingNode>(Color{112, 170, 64, 230}, 26.f + 10 * i, 34.f + 10 * i);
    ring->setPosition({0, 18.f + 22 * i});
  }
  return roots;
}

// `status` must be 1 to 3, as it indexes the array unchecked. Asking for the present state does
// nothing, which lets syncOverlays call it every frame without restarting the overlay or its pose.
void SoldierSprite::setOverlay(int status, bool on) {
  Node*& overlay = overlays_[status - 1];
  if (on == (overlay != nullptr)) return;
  if (!on) {
    overlay->removeFromParent();
    overlay = nullptr;
    return;
  }
  overlay = addChild(makeOverlay(status), kOverlayZ);
  // Only the start of status 1 takes a pose, and it comes after the overlay is stored, so that
  // hasOverlay(1) already holds and a later Run is refused.
  if (status == 1) pose(UnitPose::Blackout, {.on = true});
}

// ---- Poses ----

void SoldierSprite::pose(UnitPose pose, const PoseArgs& args) {
  const bool dead = unit_->isDie();
  const bool transformed = unit_->isTransform();
  switch (pose) {
    // An entrance already has "run" queued behind it, so a Run during "chuchang" would only cut it
    // short.
    case UnitPose::Run:
      if (dead || transformed || hasOverlay(1) || hasOverlay(3) || action_ == "run" ||
          action_ == "chuchang") {
        return;
      }
      action_ = "run";
      playSetup("run", true);
      return;
    case UnitPose::Attack:
      if (transformed) return;
      action_ = args.animation;
      playSetup(args.animation, false);
      return;
    // The clip is followed by "stand" but action_ stays "shouji", so an Idle that comes next is
    // not mistaken for a repeat. A figure in loop mode takes no hit pose, which would break the
    // repeated clip.
    case UnitPose::Hit:
      if (dead || action_ == "skill0" || loop_ || transformed) return;
      action_ = "shouji";
      playSetup("shouji", false);
      queueClip("stand", true);
      return;
    case UnitPose::Die:
      die();
      return;
    case UnitPose::Enter:
      if (dead) return;
      setScale(1, scaleY());
      action_ = "chuchang";
      playSetup("chuchang", false);
      queueClip("run", true);
      show();
      return;
    case UnitPose::FlashIn:
      if (dead) return;
      playSetup("chuchang", false);
      queueClip("stand", true);
      show();
      return;
    case UnitPose::Leave:
      if (dead) return;
      playSetup("lichang", args.loop);
      show();
      return;
    case UnitPose::Idle:
      if (transformed || action_ == "stand") return;
      action_ = "stand";
      playSetup("stand", true);
      return;
    // "BeatBack" is a marker and not a clip: nothing new starts at once, and "run" is queued only
    // if no overlay is on.
    case UnitPose::BeatBack:
      if (action_ == "BeatBack") return;
      action_ = "BeatBack";
      if (!hasOverlay(1) && !hasOverlay(2) && !hasOverlay(3)) queueClip("run", true);
      return;
    case UnitPose::Blackout:
      if (dead || transformed) return;
      // Ending it writes "idle" and not "stand", so a following Idle pose still passes its check.
      action_ = args.on ? "blackout" : "idle";
      playSetup(args.on ? "yun" : "stand", true);
      return;
    case UnitPose::Rush:
      if (dead) return;
      playSetup("run", true);
      return;
    case UnitPose::Win:
      test_win(args.count, std::nullopt);
      return;
  }
}

// Picks the clip for a new figure by priority: status 1, then status 3, then running, then a
// one-shot action, which starts from its beginning. The names left out in the last test are
// markers or standing states, and they all end in "stand".
void SoldierSprite::resumeAction() {
  if (hasOverlay(1)) return playSetup("yun", true);
  if (hasOverlay(3)) return playSetup("stand", true);
  if (action_ == "run") return playSetup("run", true);
  if (!action_.empty() && action_ != "stand" && action_ != "idle" && action_ != "blackout" &&
      action_ != "BeatBack") {
    return playSetup(action_, false);
  }
  playSetup("stand", true);
}

// The overlays go first, then dying_ stops sync() from bringing them back. The action check makes
// a second call harmless to the running clip and keeps a second end listener from being added.
void SoldierSprite::die() {
  if (action_ == "die") return;
  for (int status = 1; status <= 3; ++status) setOverlay(status, false);
  dying_ = true;
  action_ = "die";
  if (bar_) bar_->setVisible(false);
  playSetup("die", false);
  clearRed();
  if (!skeleton_) return;
  SkeletonNode* figure = skeleton_;
  figure->onEnd(lifetime(), [this, figure](const ClipNotice& notice) {
    // Other clips of this figure may end too, and the skin may have been swapped meanwhile; in
    // both cases the fade must not start.
    if (notice.clip != "die" || figure != skeleton_) return;
    figure->runAction(sequence(fadeOut(kDeathFadeSeconds), call([this] {
                                 // Units of side 2 leave the road for good, while the others are
                                 // only hidden and keep their sprite.
                                 if (unit_->getSide() == 2) {
                                   remove();
                                 } else {
                                   hide();
                                 }
                               })));
  });
}

void SoldierSprite::show() {
  setVisible(true);
  if (shadow_) shadow_->setVisible(true);
}

// The shadow hangs on the road, so hiding the sprite alone would leave it on the ground.
void SoldierSprite::hide() {
  setVisible(false);
  if (shadow_) shadow_->setVisible(false);
}

void SoldierSprite::setHitColor() {
  if (unit_->isDie() || action_ == "win" || action_ == "skill0" || !skeleton_) return;
  skeleton_->setColor(kHitTint);
  redFrames_ = kRedFrames;
}

void SoldierSprite::clearRed() {
  // sync() has already counted down to 0 when it calls this, so the colour is tested as well; on
  // the count alone the tint would stay.
  if (redFrames_ == 0 && !(skeleton_ && skeleton_->color() == kHitTint)) return;
  if (skeleton_) skeleton_->setColor(Color::white());
  redFrames_ = 0;
}

// Any value is reduced to -1 or 1, and 0 faces as 1. The flip is on the skeleton, so the bar and
// overlays beside it are not mirrored by it.
void SoldierSprite::setFacing(double facing) {
  facing_ = facing < 0 ? -1 : 1;
  if (skeleton_) skeleton_->setScale(static_cast<float>(facing_), 1);
}

void SoldierSprite::setRatio(double ratio) {
  ratio_ = ratio;
  if (skeleton_) skeleton_->setTimeScale(static_cast<float>(ratio));
}

void SoldierSprite::doPause() {
  setPausedInTree(true);
}

void SoldierSprite::doResume() {
  setPausedInTree(false);
}

// While on, an event whose integer is 2 restarts the current action from its beginning, so the
// clip repeats up to that mark. The earlier listener is removed first, so calling it twice does
// not restart twice. The action is read when the event comes, not when the listener is set.
void SoldierSprite::setLoop(bool on) {
  loop_ = on;
  if (!skeleton_) return;
  if (loopListener_) skeleton_->removeListener(loopListener_);
  loopListener_ = 0;
  if (!on) return;
  loopListener_ = skeleton_->onEvent(lifetime(), [this](const SkeletonEvent& event) {
    if (event.intValue != 2 || action_.empty()) return;
    skeleton_->setToSetupPose();
    skeleton_->play(has(action_) ? action_ : "stand", false);
  });
}

void SoldierSprite::setSkin(const std::string& rig, const std::string& animation, bool thenStand,
                            double delay) {
  replaced_ = true;
  // The id belongs to the figure about to be removed; buildFigure sets a new listener if loop mode
  // is on.
  loopListener_ = 0;
  buildFigure(rig, false);
  if (animation.empty()) return resumeAction();
  playSetup(animation, false);
  if (thenStand) queueClip("stand", true, static_cast<float>(delay));
}

void SoldierSprite::resetSkin(const std::string& animation) {
  if (skeleton_ && !animation.empty() && skeleton_->hasClip(animation)) {
    // The old figure plays its way out and goes by itself; the own one comes at once.
    SkeletonNode* old = skeleton_;
    // Letting go of the old figure keeps buildFigure from removing it, so for a while both are
    // drawn. Without a closing clip the pointer stays and the old figure is removed at once.
    skeleton_ = nullptr;
    old->removeOnAnimationEnd(animation);
  }
  replaced_ = false;
  loopListener_ = 0;
  buildFigure(BattleArt::figureRig(unit_->getSkin()), true);
  playSetup("stand", true);
}

void SoldierSprite::showFloatText(const std::vector<std::string>& words) {
  if (!parent()) return;
  std::unique_ptr<Node> stack = BattleWords::floatWords(stage_->texts(), words);
  if (!stack) return;
  // The head height is multiplied by the sprite's scale because the words are placed in the road's
  // points, not in the sprite's.
  Random& r = stage_->looks();
  const float h = headHeight() * scaleY();
  const Vec2 wanted = position() + Vec2{static_cast<float>(r.between(-14, 16)),
                                        h + 5 + static_cast<float>(r.between(1, 30))};
  // Words rise on the road beside the numbers, so that the two are placed clear of each other.
  const Size size = extentOf(*stack);
  stack->setPosition(stage_->numberSpots().place(wanted, size, windowSpan(), spreadHalfWidth(),
                                                 BattleWords::kWordsRise));
  stack->setScale(0.1f);
  Node* node = parent()->addChild(std::move(stack), kFloatZ + 500);
  // Grows, settles, holds and rises for 17 frames of 1/30 s, about 0.57 s, and then removes
  // itself.
  node->runAction(sequence(
      easeInOut(scaleTo(5.0 / 30, NumberSpots::kPopScale), 1.2f), scaleTo(2.0 / 30, 1),
      delay(5.0 / 30), easeInOut(moveBy(5.0 / 30, {0, BattleWords::kWordsRise}), 2), removeSelf()));
  // Registered only once the node is on the road, so that later words and numbers can be placed
  // clear of it.
  stage_->numberSpots().placed(*node, size, BattleWords::kWordsRise);
}

void SoldierSprite::showNumber(double amount, HpNumber kind) {
  // An amount of 0 or less shows nothing, so callers must pass a loss as a positive amount and
  // tell its nature by `kind`.
  if (amount <= 0 || !parent()) return;
  std::unique_ptr<Node> number = BattleWords::number(stage_->texts(), amount, kind);
  Random& r = stage_->looks();
  const float h = headHeight() * scaleY();
  const Size size = extentOf(*number);
  const Vec2 wanted = position() + Vec2{static_cast<float>(r.between(-14, 14)), h + 14};
  const float rise = BattleWords::numberRise(kind);
  number->setPosition(
      stage_->numberSpots().place(wanted, size, windowSpan(), spreadHalfWidth(), rise));
  Node* node = parent()->addChild(std::move(number), kFloatZ + 500);
  BattleWords::animateNumber(*node, kind);
  stage_->numberSpots().placed(*node, size, rise);
}

// The box of a number or a stack of words, anchored at its bottom centre.
Size SoldierSprite::extentOf(const Node& floating) {
  Size size;
  for (const auto& part : floating.children()) {
    size = {std::max(size.width, part->contentSize().width * part->scaleX()),
            std::max(size.height, part->position().y + part->contentSize().height)};
  }
  return size;
}

// The window's left and right edges in the road's points, where the numbers rise.
NumberSpots::Span SoldierSprite::windowSpan() const {
  constexpr float kEdge = 4;
  const float width = Director::instance().visibleSize().width;
  const float left = parent()->toLocal({kEdge, 0}).x;
  const float right = parent()->toLocal({width - kEdge, 0}).x;
  return {std::min(left, right), std::max(left, right)};
}

// The shadow goes first and the sprite last, since the parent owns the sprite and may destroy it
// with that call; nothing may touch a member afterwards.
void SoldierSprite::remove() {
  if (shadow_) shadow_->removeFromParent();
  shadow_ = nullptr;
  removeFromParent();
}

// Without an experience row `count` is unused and the figure poses on the spot. With one, action_
// is set before the walk starts, and from then on setHitColor refuses to tint the figure.
void SoldierSprite::test_win(int count, const std::optional<HeroExpRow>& exp) {
  clearRed();
  if (!exp) {
    action_ = "win";
    playSetup("win", false);
    queueClip("stand", true);
    return;
  }
  victory_ = std::make_unique<VictoryWalk>(*this, *stage_, count, *exp);
  action_ = "win";
  victory_->start();
}

}  // namespace hm
