#pragma once
// The unit class of every fighting figure: heroes of both sides, NPC soldiers and summoned
// copies. It adds what makes a unit act by itself: regeneration, walking, the choice of cast,
// entering from and leaving to the backup, knock-back, the death follow-up and the victory.
#include "battle/BattleUnitBase.h"

namespace hm {

class Soldier : public BattleUnitBase {
 public:
  using BattleUnitBase::BattleUnitBase;

  void test_in(std::optional<double> x);
  void test_out();
  bool canSwitch() const;
  void showWin(int count);
  bool test_skill5();
  void unlockBattle();
  bool hasTarget() const;
  void updateShadow() {}
  void clearTargets() { clearCurrentSkill(); }
  void setInAssisting(bool on) { isAssisting_ = on; }
  bool isAssisting() const { return isAssisting_; }
  void setHasGold(bool on) { hasGold_ = on; }
  bool hasWon() const { return win_; }
  // Where the last entry from the backup ends, for the route of the unit it replaced.
  double entryX() const { return entryX_; }
  // The scene holds the victory open while its experience bar runs.
  void setShowWinIng(int count) { showWinIng_ = count; }
  void doIdle() override;
  // Developer orders of the test scenes.
  void test_attack();
  void test_skill(int index);
  void rush(bool back);

 protected:
  void onCreate() override;
  void onTick(double dt, int frame) override;
  void doMove(double dt, std::optional<double> step) override;
  bool hasMove() const override { return true; }
  void onDie() override;
  void onBeatBack(double distance, const Value& passThrough, std::optional<double> targetX,
                  int kind) override;

 private:
  void regenerate();
  void doAction();
  bool adjustPosition();
  void walk(double dx);
  void standPicture();
  void followPicture();
  void showEnterDialogue();

  int frame_ = 0;
  bool isAssisting_ = false;
  bool win_ = false;
  bool hasGold_ = false;
  double entryX_ = 0;
};

}  // namespace hm
