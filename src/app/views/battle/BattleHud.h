#pragma once
// The battle's heads-up display: the top bar with the clock, the wave label, the loot counter,
// the map name and the two sides' name panels, the boss's bar, the pause and auto buttons
// and the portrait strip, with the slides that bring them in when the fight is ready and take
// the buttons away when it ends.
#include <optional>
#include <string>

#include "base/Value.h"
#include "engine/Geometry.h"

namespace hm {

class AppBase;
class CheckBox;
class ProgressBar;
class Text;
class ViewBase;
class Widget;

class BattleHud {
 public:
  explicit BattleHud(ViewBase& scene);

  // Places the bars and buttons off screen until the start slide.
  void layOutForStart();
  void playStartAnimation();
  // The end slide; `done` runs when it has been started (the tutorial hears of it at once).
  void playEndAnimation();

  // "m:ss" of the seconds left.
  void setClock(int maxFrame, int frames);
  static std::string clockText(int maxFrame, int frames);
  // The window height the field's figures stay below once the bars have slid in: the top
  // bar's bottom, or the boss bar's when it shows.
  float fieldTop() const;
  void setWaves(int wave, int total);
  void setGold(double total);
  void setMapName(const std::string& name);
  void showMapLine(bool shown);
  void showLoot(bool shown);
  void showBossBar(bool shown);
  // Both owners shown (the clock to the top centre), or both hidden (the clock top left).
  void showOwners(const Value& left, const Value& right);

  Text& clock() const { return *clock_; }
  Text& waves() const { return *waves_; }
  Text& loot() const { return *loot_; }
  ProgressBar* bossBar() const { return bossBar_; }
  Text* bossLabel() const { return bossLabel_; }
  CheckBox& autoButton() const { return *auto_; }
  Widget& lock() const { return *lock_; }
  Widget& pauseButton() const { return *pause_; }
  // The loot counter's middle, in world points.
  Vec2 lootPoint() const;

 private:
  void fillOwner(Widget& panel, const Value& info);

  ViewBase* scene_;
  Widget* top_ = nullptr;
  Widget* timePanel_ = nullptr;
  Widget* lootPanel_ = nullptr;
  Text* clock_ = nullptr;
  Text* waves_ = nullptr;
  Text* loot_ = nullptr;
  Text* mapName_ = nullptr;
  ProgressBar* bossBar_ = nullptr;
  Text* bossLabel_ = nullptr;
  Widget* pause_ = nullptr;
  Widget* autoPanel_ = nullptr;
  CheckBox* auto_ = nullptr;
  Widget* lock_ = nullptr;
  Widget* strip_ = nullptr;
};

}  // namespace hm
