#pragma once
// One slot of the battle's bottom strip: the front unit's portrait, full size and bright, and
// the backup's, smaller and dimmed. It asks for a swap of the slot when the backup portrait
// is touched, and plays the swap (the two portraits trade places) when the fight reports it.
#include <memory>

#include "base/Events.h"

namespace hm {

class AppBase;
class BattleHeroPanelView;
class BattleUnitBase;
class FightCore;
class Widget;

// A portrait asked for a swap of its slot.
struct HeroSwitch {
  static constexpr const char* kName = "HERO_SWITCH";
  int index = 0;
};

class BattleHeroSwitchPanelView {
 public:
  BattleHeroSwitchPanelView(AppBase& app, Widget& widget, int slot, FightCore& fight);
  ~BattleHeroSwitchPanelView();

  void doSwitch();
  // The swap animation, after the fight swapped the slot's units.
  void switchHeroes();
  void tick(double dt);

  int slot() const { return slot_; }
  Widget& widget() const { return *widget_; }
  BattleHeroPanelView& front() const { return *img1_; }
  BattleHeroPanelView& backup() const { return *img2_; }
  bool swapping() const { return running_ > 0; }
  EventHub& events() { return events_; }

  static constexpr double kSwapSeconds = 0.2;
  static constexpr float kBackupScale = 0.85f;

 private:
  AppBase* app_;
  Widget* widget_;
  int slot_;
  FightCore* fight_;
  std::unique_ptr<BattleHeroPanelView> img1_;
  std::unique_ptr<BattleHeroPanelView> img2_;
  int running_ = 0;
  EventHub events_;
};

}  // namespace hm
