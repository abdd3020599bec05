#pragma once
// The car screen: the car of the player's level, the two materials owned, the cost of the
// next step (a level step for car-level material, or a refit for car-stage material or
// diamonds), the refit's blessing meter with the time left until it resets at midnight, and
// the bonuses of this level and the next. Upgrades fly the bonuses they add over the car.
#include <cstdint>
#include <memory>
#include <string>

#include "app/frame/ViewBase.h"

namespace hm {

class CarProxy;
class RichText;
struct CarRow;

class CarView : public ViewBase {
 public:
  static constexpr const char* kClass = "CarView";
  struct Params {
    std::shared_ptr<CarProxy> proxy;  // the screen keeps the first one it is given
  };

  void onCreate() override;
  using ViewBase::update;
  void update(const Params& params);

  // "h:mm:ss" of the seconds left, hours unpadded; nothing below 0.
  static std::string countdown(int64_t seconds);
  // The blessing meter's percent, floored; an empty meter size shows 0.
  static int blessingPercent(int64_t blessing, int64_t meter);
  bool upgradeBlocked() const { return bigAnimations_ > 0; }

 private:
  void show(bool effects);
  void showCar(const CarRow& row);
  void flyChanges(const CarRow& now, const CarRow& before);
  void showLevelStep(const CarRow& row);
  void showStageStep(const CarRow& row);
  std::unique_ptr<RichText> bonusText(const CarRow& row) const;
  void refreshCountdown();
  void playLevelUp(bool big);
  int64_t owned(int item) const;

  std::shared_ptr<CarProxy> proxy_;
  int shownLevel_ = 0;
  std::string shownIcon_;
  int bigAnimations_ = 0;
};

}  // namespace hm
