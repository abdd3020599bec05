#pragma once
// A winner's victory after a stage that gave experience: the unit walks (back from the edge
// of the screen when it had fallen or waited in the backup) to its place in the line-up,
// cheers, and its experience bar fills with what the fight gave, with a level-up burst for
// each level gained. The unit's victory counter stays above 0 until the bar and every burst
// have ended, which holds the result window back.
#include "app/frame/WeakNode.h"
#include "app/views/battle/SoldierSprite.h"

namespace hm {

class BattleStage;
class Label;
class Soldier;
class ProgressBar;
class UnitBar;

class VictoryWalk {
 public:
  VictoryWalk(SoldierSprite& sprite, BattleStage& stage, int count, HeroExpRow exp);
  ~VictoryWalk() = default;
  void start();

  // The line-up place of slot `slot` of `count` units, measured from the screen's left edge
  // `left` on the road.
  static double targetX(double left, double screenWidth, int count, int slot);
  // The level and the experience into it before the gain: the level drops while the
  // experience before the gain is negative.
  struct Progress {
    int level = 1;
    double exp = 0;
  };
  static Progress before(const HeroExpRow& row, const std::function<double(int)>& needed);

  int counter() const { return counter_; }
  int level() const { return level_; }
  // The experience line over the head once the walk has ended: the bar, the level and, while
  // the bar fills, the gain.
  // The line may outlive the walk's sprite once lifted over the result window, and go with it.
  Node* expPanel() const { return expPanel_.get(); }
  Label* levelLabel() const { return levelLabel_; }
  Label* gainLabel() const { return gain_; }
  // The bar as drawn: the baked fill, or the drawn one.
  Node* barNode() const;

 private:
  void walk();
  void showExp();
  void stepExp();
  void levelUp();
  void setCounter(int counter);
  void setBar(float percent);

  SoldierSprite* sprite_;
  BattleStage* stage_;
  int count_;
  HeroExpRow exp_;
  Soldier* soldier_ = nullptr;
  int counter_ = 0;
  int frame_ = 0;
  int level_ = 1;
  double start_ = 0;  // experience into the level before the gain
  int levelsGained_ = 0;
  double consumed_ = 0;  // experience spent on levels gained so far
  WeakNode<Node> expPanel_;
  UnitBar* bar_ = nullptr;
  ProgressBar* fill_ = nullptr;
  Label* gain_ = nullptr;
  Label* levelLabel_ = nullptr;
};

}  // namespace hm
