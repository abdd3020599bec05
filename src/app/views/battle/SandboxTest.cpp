/*
 * Runs the fixed fight with buttons to pause it, pose the hero or set off a foe's skill, and a
 * camera that trails the first attacker. After each engine tick afterTick() works out a limited
 * step and hands it to the common scene's backgrounds. The buttons act straight on the fight or
 * the sprite, so each checks that its target exists.
 */
#include "app/views/battle/SandboxTest.h"

#include <algorithm>

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "battle/BattleUnitBase.h"
#include "battle/FightCore.h"
#include "battle/Player.h"
#include "battle/Soldier.h"
#include "battle/Troop.h"
#include "engine/Director.h"

namespace hm {

HM_REGISTER_SCREEN(SandboxTest);

namespace {

constexpr double kCameraLimit = 8;
constexpr double kCameraLead = 100;

// A reply of the server's form; the first attacker is replaced by the hero under test.
constexpr const char* kFight = R"({'error': {'code': 0, 'msg': 'success'}, 'retval': {
 'attacks': {'type': 1, 'list': [{'id': 3, 'list': [
   {'id': 1, 'index': 1, 'x': 800, 'skills': [5, 5, 5, 5, 5, 1], 'attribute_list':
    [1200, 260, 120, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7, 8, 0, 9, 0, 0, 0, 0, 0, 0, 0,
     0, 0, 0, 0, 0, 0, 120, 90, 90, 120, 5]},
   {'id': 16, 'index': 2, 'x': 650, 'skills': [5, 5, 5, 5, 5, 1], 'attribute_list':
    [1200, 200, 100, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7, 8, 0, 9, 0, 0, 0, 0, 0, 0, 0,
     0, 0, 0, 0, 0, 0, 100, 90, 90, 110, 5]}],
  'backup': [null, null, null]}]},
 'defences': {'type': 2, 'list': [{'id': 3, 'list': [
   {'id': 5, 'index': 1, 'x': 900, 'skills': [1, 1, 1, 1, 0, 1], 'attribute_list':
    [90000, 120, 120, 120, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7, 8, 0, 9, 0, 0, 0, 0, 0, 0, 0,
     0, 0, 0, 0, 0, 0, 100, 90, 90, 120, 5]}]}]}}})";

}  // namespace

// 93 ids: 30, then 4, then 59. The order matters, because a start index is a position in the list
// and not a hero id.
std::vector<int> SandboxTest::heroIds() {
  std::vector<int> ids;
  for (int id = 1; id <= 30; ++id) ids.push_back(id);
  for (int id : {201, 202, 300, 301}) ids.push_back(id);
  for (int id = 400; id <= 458; ++id) ids.push_back(id);
  return ids;
}

std::string SandboxTest::fightText() const {
  return kFight;
}

void SandboxTest::wireButtons() {
  BattleTestScene::wireButtons();
  // The scene is stopped before the main view is entered.
  onTap("btnClose", [this] {
    stop();
    app().enterScene("mainView");
  });
  onTap("btnPause", [this] { setPaused(!paused()); });
  // Hands the flag to a debug-draw layer, of which the sandbox has none.
  onTap("btnDebug", [this] { setDebug(!debug()); });
  // This button and btn_die pose the sprite alone; the soldier in the fight is not told and keeps
  // its state.
  onTap("btn_run", [this] {
    if (SoldierSprite* sprite = mainSprite()) sprite->pose(UnitPose::Run, {});
  });
  onTap("btn_die", [this] {
    if (SoldierSprite* sprite = mainSprite()) sprite->pose(UnitPose::Die, {});
  });
  // Makes the foe at the front of the defence's first line use its skill. Each link may be
  // missing, with no fight, no line or no unit of the Soldier kind, and the tap then does nothing.
  onTap("btn_in", [this] {
    FightCore* f = fight();
    Player* line = f ? f->getDefence().getPlayerById(1) : nullptr;
    if (auto* foe = line ? dynamic_cast<Soldier*>(line->frontAt(1)) : nullptr) foe->test_skill5();
  });
}

// The camera keeps the first attacker a little right of the middle, at most 8 points a frame.
void SandboxTest::afterTick() {
  FightCore* f = fight();
  const BattleUnitBase* first = f ? f->getAttackFirstHero() : nullptr;
  // `first` is null whenever there is no fight, so `f` is valid by the time isFighting() is asked.
  // Once the fighting ends the camera rests.
  if (!first || !f->isFighting()) return;
  const double centre = Director::instance().visibleSize().width / 2;
  const double roadX = stage()->road().position().x;
  // The step is 0 when the hero's screen x plus 100 equals the centre. On a 960 wide window with
  // the hero at 800 and the road at -400, 400 + 100 - 480 = 20 is cut to 8; with the road at -424
  // it is -4, a step back.
  const double step =
      std::clamp(roadX + first->getPositionX() + kCameraLead - centre, -kCameraLimit, kCameraLimit);
  advanceBackgrounds(step);
}

void SandboxTest::restart(int index) {
  // Taken by value before enterScene(), after which only locals and the new scene are used. If the
  // scene that opens is not of this class, nothing is started.
  const std::optional<SkillMotion> kept = motion();
  if (auto* next = dynamic_cast<SandboxTest*>(app().enterScene(kClass))) next->start(index, kept);
}

}  // namespace hm
