/*
 * Plays a winner's closing scene as a chain of callbacks on the unit's sprite. start places the
 * unit and runs one sequence of waiting, running and cheering, whose last call is showExp; that
 * builds the experience panel and hands each later frame to stepExp, which fills the bar and calls
 * levelUp. All of them share counter_, which goes up for each pending part and down as it ends.
 * The callbacks capture this object, so it has to stay alive for as long as they can run.
 */
#include "app/views/battle/VictoryWalk.h"

#include <cmath>

#include "app/frame/TextTables.h"
#include "app/views/battle/BattleArt.h"
#include "app/views/battle/BattleFx.h"
#include "app/views/battle/BattleStage.h"
#include "app/views/battle/UnitBar.h"
#include "battle/Soldier.h"
#include "engine/actions/Action.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/text/Label.h"
#include "engine/ui/ProgressBar.h"

namespace hm {

namespace {

constexpr double kWaitSeconds = 1;
constexpr double kWalkSeconds = 1;
constexpr int kFillFrames = 30;
constexpr double kEdgeMargin = 200;  // fallen and backup units walk in from this far left
constexpr float kBarWidth = 76;
constexpr int kPanelZ = 3;
constexpr float kLineGap = 2;  // points between the bar, the level and the gain
constexpr const char* kExpTrack = "images/battle/result/br_progress_di.png";
constexpr const char* kExpFill = "images/battle/result/br_progress_bar.png";

}  // namespace

VictoryWalk::VictoryWalk(SoldierSprite& sprite, BattleStage& stage, int count, HeroExpRow exp)
    : sprite_(&sprite),
      stage_(&stage),
      count_(count),
      exp_(exp),
      soldier_(dynamic_cast<Soldier*>(&sprite.unit())) {}

// Slots run from right to left at equal shares of the width. With a width of 1200 and 3 units a
// share is 250, so slot 1 lands at left + 850 and slot 3 at left + 350.
double VictoryWalk::targetX(double left, double screenWidth, int count, int slot) {
  const double share = (screenWidth - 200) / static_cast<double>(count + 1);
  return left + screenWidth - share * static_cast<double>(slot) - 100;
}

VictoryWalk::Progress VictoryWalk::before(const HeroExpRow& row,
                                          const std::function<double(int)>& needed) {
  Progress p{row.level, row.exp - row.addExp};
  // Takes the gain back level by level. Level 5 with 30 experience after a gain of 100 starts at
  // -70; if level 4 costs 50 and level 3 costs 40, it passes -20 and ends at level 3 with 20.
  while (p.exp < 0 && p.level > 1) {
    p.level -= 1;
    const double need = needed(p.level);
    // A level without a positive cost cannot pay the debt back, so the walk down ends there and
    // the remainder is cut to 0 below.
    if (need <= 0) break;
    p.exp += need;
  }
  if (p.exp < 0) p.exp = 0;
  return p;
}

void VictoryWalk::setCounter(int counter) {
  counter_ = counter;
  // soldier_ is null when the unit is not a Soldier; the count is then kept here alone.
  if (soldier_) soldier_->setShowWinIng(counter);
}

void VictoryWalk::start() {
  SoldierSprite& sprite = *sprite_;
  BattleUnitBase& unit = sprite.unit();
  sprite.detach();
  sprite.setScale(1);
  if (SkeletonNode* figure = sprite.getSkeletonNode()) figure->stopAllActions();
  // The road's offset negated gives the screen's left edge in road coordinates: a road at -300
  // puts it at 300.
  const double left = -stage_->road().position().x;
  int slot = unit.getPos();
  const bool fallen = unit.isDie();
  const bool waiting = unit.isInBackup();
  // Backup units line up behind the first three slots, so position 2 in the backup becomes slot 5.
  if (waiting) slot += 3;
  double x = sprite.position().x;
  if (fallen || waiting) {
    x = left - kEdgeMargin;
    sprite.show();
    if (SkeletonNode* figure = sprite.getSkeletonNode()) figure->setOpacity(255);
  }
  // The ground height depends on x, so this has to follow the choice of the starting place above.
  const double y = unit.getCrossPoint(x).y;
  sprite.setPosition({static_cast<float>(x), static_cast<float>(y)});
  sprite.setFacing(1);
  for (Node* child : {sprite.shadow()}) {
    if (child) child->setVisible(sprite.visible());
  }
  const double toX = targetX(left, stage_->screen().width, count_, slot);
  const double toY = unit.getCrossPoint(toX).y;
  // Raised before the walk begins and not lowered until the bar is full, so the count covers the
  // wait and the walk too.
  setCounter(1);
  if (SkeletonNode* figure = sprite.getSkeletonNode()) {
    figure->setToSetupPose();
    figure->play(figure->hasClip("stand") ? "stand" : "win", true);
  }
  // The shadow stays under the feet while the sprite walks.
  sprite.onUpdate([this](double) {
    SoldierSprite& s = *sprite_;
    const double gx = s.position().x;
    const double gy = s.unit().getCrossPoint(gx).y;
    s.setShadowPosition(gx - s.unit().offset().x, gy, s.position().y - gy);
  });
  sprite.runAction(sequence(
      delay(kWaitSeconds), call([this] {
        if (SkeletonNode* figure = sprite_->getSkeletonNode()) figure->play("run", true);
      }),
      moveTo(kWalkSeconds, {static_cast<float>(toX), static_cast<float>(toY)}), call([this] {
        if (SkeletonNode* figure = sprite_->getSkeletonNode()) {
          figure->setToSetupPose();
          // The cheer plays once and the queued stand loop takes over from it.
          figure->play(figure->hasClip("win") ? "win" : "stand", false);
          figure->queue("stand", {.loop = true});
        }
        showExp();
      })));
}

void VictoryWalk::showExp() {
  SoldierSprite& sprite = *sprite_;
  const float y0 = sprite.headHeight() + 14;
  auto panel = std::make_unique<Node>();
  panel->setPosition({0, y0});
  Node* line = sprite.addChild(std::move(panel), kPanelZ);
  expPanel_ = line;
  // Created even when the baked pictures are used: it is then hidden but still receives each
  // percentage.
  bar_ = line->add<UnitBar>(UnitBar::Kind::Experience, kBarWidth, 8.f);
  float barHeight = bar_->contentSize().height;
  // Both pictures are needed; with one missing the drawn bar stays visible.
  if (BattleArt::hasPicture(kExpTrack) && BattleArt::hasPicture(kExpFill)) {
    // The baked bar: its trough, and a fill that the UnitBar's place keeps.
    auto track = std::make_unique<Sprite>(kExpTrack);
    track->setAnchor({0.5f, 0});
    barHeight = track->contentSize().height;
    line->addChild(std::move(track), -1);
    bar_->setVisible(false);
    auto fill = std::make_unique<ProgressBar>(kExpFill);
    fill->setAnchor({0.5f, 0});
    fill->setPosition({0, 4});
    fill_ = line->addChild(std::move(fill));
  }
  // The level over the bar and the gain over the level, each centred: a line no wider than
  // its bar, so that heroes standing side by side keep theirs apart.
  auto level = std::make_unique<Label>("", 14, "Bold");
  level->setTextColor({255, 236, 170, 255});
  level->setOutline({30, 24, 40, 255}, 2);
  level->setAnchor({0.5f, 0});
  level->setPosition({0, barHeight + kLineGap});
  levelLabel_ = line->addChild(std::move(level));
  auto gain = std::make_unique<Label>(
      stage_->host().expLabel() + "+" + std::to_string(std::llround(exp_.addExp)), 16, "Bold");
  gain->setTextColor({190, 226, 255, 255});
  gain->setOutline({30, 24, 40, 255}, 2);
  gain->setAnchor({0.5f, 0});
  gain_ = line->addChild(std::move(gain));

  const auto needed = [this](int l) { return stage_->host().heroExpForLevel(l); };
  // exp_ holds the state after the fight, so the bar has to start from the state worked back from
  // it.
  const Progress p = before(exp_, needed);
  level_ = p.level;
  start_ = p.exp;
  levelLabel_->setText(stage_->texts().formatMsg("LEVEL_STRING", {level_}));
  // Placed only after the level text is set, because it stacks on that label's height.
  gain_->setPosition({0, levelLabel_->position().y + levelLabel_->contentSize().height + kLineGap});
  setCounter(1);
  frame_ = 0;
  const double need = needed(level_);
  // A level with no cost to the next one shows a full bar.
  setBar(need > 0 ? static_cast<float>(std::floor(start_ / need * 100)) : 100);
  sprite.onUpdate([this](double) { stepExp(); });
}

// The bar's fill at frame k is worked out from k, so that thirty small steps add up exactly.
void VictoryWalk::stepExp() {
  // The panel is held weakly, so the filling also ends when the panel has gone.
  if (frame_ >= kFillFrames || !expPanel_) return;
  ++frame_;
  const auto needed = [this](int l) { return stage_->host().heroExpForLevel(l); };
  // With 20 at the start, a gain of 100 and a cost of 40, frame 6 gives exactly 40: the level
  // rises and consumed_ becomes 40. Frame 9 then gives 20 + 30 - 40 = 10 into the new level.
  double e = start_ + exp_.addExp * frame_ / kFillFrames - consumed_;
  double need = needed(level_);
  // A loop, since one frame's share can pay for several levels; a cost of 0 ends it.
  while (need > 0 && e >= need) {
    e -= need;
    consumed_ += need;
    ++level_;
    levelUp();
    need = needed(level_);
  }
  setBar(need > 0 ? static_cast<float>(std::floor(e / need * 100)) : 100);
  if (frame_ == kFillFrames) {
    gain_->setVisible(false);
    // Gives back the 1 set in showExp; bursts still running hold their own counts.
    setCounter(counter_ - 1);
  }
}

Node* VictoryWalk::barNode() const {
  return fill_ ? static_cast<Node*>(fill_) : static_cast<Node*>(bar_);
}

void VictoryWalk::setBar(float percent) {
  bar_->setPercent(percent);
  if (fill_) fill_->setPercent(percent);
}

void VictoryWalk::levelUp() {
  levelLabel_->setText(stage_->texts().formatMsg("LEVEL_STRING", {level_}));
  // Each burst adds one here and takes it off at its own end, by whichever of the two routes below
  // it is shown.
  setCounter(counter_ + 1);
  stage_->cue("levelup.wav");
  const Vec2 at{0, 30};
  if (auto burst = BattleArt::effect("effects/levelup", 0.4f)) {
    burst->setPosition(at);
    SkeletonNode* node = expPanel_->addChild(std::move(burst), 3);
    node->onEnd(node->lifetime(), [this](const ClipNotice&) { setCounter(counter_ - 1); });
    node->removeOnAnimationEnd("animation");
    return;
  }
  // Without the effect a rising text stands in for it.
  fx::rise(*expPanel_.get(), {0, -40}, Color{255, 226, 110, 255}, 90, 3);
  auto word =
      std::make_unique<Label>(stage_->texts().formatMsg("LEVEL_STRING", {level_}), 20, "Bold");
  word->setTextColor({255, 226, 110, 255});
  word->setOutline({60, 30, 10, 255}, 2);
  word->setAnchor({0.5f, 0});
  word->setPosition(at);
  Node* node = expPanel_->addChild(std::move(word), 3);
  // The rise lasts 0.6 seconds and the fade starts at 0.4 for 0.2, so both end together. The count
  // drops before the node removes itself, as the sequence runs on that node.
  node->runAction(
      sequence(spawn(easeOut(moveBy(0.6, {0, 30}), 2), sequence(delay(0.4), fadeOut(0.2))),
               call([this] { setCounter(counter_ - 1); }), removeSelf()));
}

}  // namespace hm
