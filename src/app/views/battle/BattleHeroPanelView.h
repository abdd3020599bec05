#pragma once
// One hero portrait of the battle's bottom strip: the unit's face in its stage frame, its
// stars, hit-point and anger bars, a blinking frame at low health, a glowing frame while its
// main skill can be cast and a sweeping cover while a swap cools down. A touch on the front
// portrait casts the main skill; a touch on the backup asks for a swap of the slot.
#include <string>

#include "engine/Geometry.h"

namespace hm {

class AppBase;
class BattleHeroSwitchPanelView;
class BattleUnitBase;
class FightCore;
class ImageView;
class Node;
class ProgressBar;
class Widget;

class BattleHeroPanelView {
 public:
  BattleHeroPanelView(AppBase& app, ImageView& widget, BattleUnitBase* unit, FightCore& fight,
                      BattleHeroSwitchPanelView& owner);

  // Once per battle frame.
  void tick(double dt);
  void startCoolDown();
  void setMask(bool shown);
  // The touch, as the scene's portrait received it.
  void onTouch();

  ImageView* getView() const { return view_; }
  BattleUnitBase* hero() const { return hero_; }
  Vec2 getPosition() const;
  // The widget's position plus those of all its ancestors, scale not applied.
  Vec2 getAbsolutePosition() const;
  int cooldown() const { return cooldown_; }
  bool canCast() const { return canCast_; }
  bool masked() const;
  // The anger frame's state: "" (none), "full" or "release".
  const std::string& angerState() const { return angerState_; }
  bool warningShown() const;

  // The stars of a record's `star`: how many are drawn and how many of them are upgraded.
  struct Stars {
    int shown = 0;
    int upgraded = 0;
  };
  static Stars starsOf(int star);
  // Where star i (from 1) of n stands across a portrait `width` wide.
  static float starX(int i, int n, float width);

  static constexpr float kLowHpPercent = 30;

 private:
  void build();
  void refreshBars();
  void refreshWarning(float hpPercent);
  void refreshCooldown();
  bool mayCast() const;
  void showAngerFrame(bool allowed);
  void raiseHint(const std::string& key, Vec2 offset);

  AppBase* app_;
  ImageView* view_;
  BattleUnitBase* hero_;
  FightCore* fight_;
  BattleHeroSwitchPanelView* owner_;
  ProgressBar* hp_ = nullptr;
  ProgressBar* anger_ = nullptr;
  Widget* warning_ = nullptr;
  Widget* mask_ = nullptr;
  ProgressBar* cover_ = nullptr;
  Node* angerFrame_ = nullptr;
  std::string angerState_;
  bool angerBarFull_ = false;
  bool blinking_ = false;
  bool grey_ = false;
  int cooldown_ = 0;
  bool canCast_ = false;
};

}  // namespace hm
