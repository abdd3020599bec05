/*
 * Lets a stick steer the hero of a fixed fight. The touch handler only stores a direction, and
 * afterTick() reads it each frame to move the hero, turn and pose its sprite and scroll the road.
 * The direction therefore holds between touch events until the finger lifts.
 */
#include "app/views/battle/JoystickTestView.h"

#include <algorithm>

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "battle/FightCore.h"
#include "battle/Soldier.h"
#include "engine/ui/Widget.h"

namespace hm {

HM_REGISTER_SCREEN(JoystickTestView);

namespace {

// Both count from x = 0: the finger's world x is compared with the middle as it is, and the same
// figure places the knob in its parent.
constexpr float kStickMiddle = 100;
constexpr float kStickReach = 200;

// Two attackers at x 800 and 650 face one defender at 900.
constexpr const char* kFight = R"({'error': {'code': 0, 'msg': 'success'}, 'retval': {
 'attacks': {'type': 1, 'list': [{'id': 3, 'list': [
   {'id': 1, 'index': 1, 'x': 800, 'skills': [5, 5, 5, 5, 5, 1], 'attribute_list':
    [1200, 260, 120, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7, 8, 0, 9, 0, 0, 0, 0, 0, 0, 0,
     0, 0, 0, 0, 0, 0, 120, 90, 90]},
   {'id': 16, 'index': 2, 'x': 650, 'skills': [5, 5, 5, 5, 5, 1], 'attribute_list':
    [1200, 200, 100, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7, 8, 0, 9, 0, 0, 0, 0, 0, 0, 0,
     0, 0, 0, 0, 0, 0, 100, 90, 90]}],
  'backup': [null, null, null]}]},
 'defences': {'type': 2, 'list': [{'id': 3, 'list': [
   {'id': 1, 'index': 1, 'x': 900, 'skills': [1, 1, 1, 1, 0, 1], 'attribute_list':
    [90000, 120, 120, 120, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7, 8, 0, 9, 0, 0, 0, 0, 0, 0, 0,
     0, 0, 0, 0, 0, 0, 100, 90, 90]}]}]}}})";

}  // namespace

std::vector<int> JoystickTestView::heroIds() {
  std::vector<int> ids;
  for (int id = 1; id <= 30; ++id) ids.push_back(id);
  for (int id : {201, 202}) ids.push_back(id);
  for (int id = 400; id <= 443; ++id) ids.push_back(id);
  return ids;
}

// 99 gives -1 and 101 gives 1; only exactly 100 gives none, as there is no dead zone around the
// middle.
std::optional<int> JoystickTestView::directionAt(float x) {
  if (x < kStickMiddle) return -1;
  if (x > kStickMiddle) return 1;
  return std::nullopt;
}

std::string JoystickTestView::fightText() const {
  return kFight;
}

// The factors multiply up: two taps on btn_run make 4 times the pace, and one on btn_in then
// brings it back to 2.
void JoystickTestView::setSpeed(double factor) {
  FightCore* f = fight();
  Soldier* hero = mainHero();
  if (!f || !hero) return;
  // This fight's own settings: the next fight starts at the usual pace.
  f->config().move_step *= factor;
  hero->setAttackRatio(hero->getAttackRatio() * factor);
}

void JoystickTestView::wireButtons() {
  BattleTestScene::wireButtons();
  onTap("btn_run", [this] { setSpeed(2); });
  onTap("btn_in", [this] { setSpeed(0.5); });
  // The stick: a touch anywhere that no control takes drives it.
  auto* stick = widget("joystickPanel");
  Widget* knob = widget("joystickCenter");
  stick->onTouch([this, knob](Widget& panel, TouchPhase phase) {
    const Touch* touch = panel.currentTouch();
    // Only a moving finger sets the direction, so a press without movement does not start a walk.
    // The knob stops at 0 and 200, while the direction comes from the unclamped x.
    if (phase == TouchPhase::Moved && touch) {
      const float x = touch->world.x;
      direction_ = directionAt(x);
      knob->setPosition({std::clamp(x, 0.f, kStickReach), knob->position().y});
    } else if (phase == TouchPhase::Ended) {
      direction_.reset();
      knob->setPosition({kStickMiddle, knob->position().y});
    }
  });
}

// The step is a fixed distance per frame, not scaled by time. A hero that is casting still moves
// and turns, but its pose is left alone so that Run or Idle does not cut into the skill's own.
void JoystickTestView::afterTick() {
  Soldier* hero = mainHero();
  SoldierSprite* sprite = mainSprite();
  FightCore* f = fight();
  if (!hero || !sprite || !f) return;
  const bool casting = hero->getCurrentSkill() != nullptr;
  if (direction_) {
    const double step = *direction_ * f->config().move_step;
    sprite->setFacing(*direction_);
    hero->setPosition(hero->getPositionX() + step);
    if (!casting) sprite->pose(UnitPose::Run, {});
    // The same signed step as the hero's, which is what holds it in place on the screen; the two
    // must change together.
    advanceBackgrounds(step);
  } else if (!casting) {
    sprite->pose(UnitPose::Idle, {});
  }
}

void JoystickTestView::restart(int index) {
  // Copied before the switch, so that nothing is read from this scene once enterScene() has been
  // called.
  const std::optional<SkillMotion> kept = motion();
  if (auto* next = dynamic_cast<JoystickTestView*>(app().enterScene(kClass))) {
    next->start(index, kept);
  }
}

}  // namespace hm
