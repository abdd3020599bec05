#pragma once
// A look at an arena rival: who it is and up to six heroes of its line-up with their stage
// frame, level and stars. It changes nothing; a touch anywhere closes it.
#include <vector>

#include "app/frame/ViewBase.h"
#include "app/proxys/heroes/TroopProxy.h"

namespace hm {

struct Vec2;

class HeroTroopInfoView : public ViewBase {
 public:
  static constexpr const char* kClass = "HeroTroopInfoView";
  static constexpr int kSlots = 6;
  static constexpr int kStarsShown = 5;

  struct Params {
    Value heroInfo;  // the rival's row of the arena list
    std::vector<TroopHero> list;
  };

  void onCreate() override;
  using ViewBase::update;
  void update(const Params& params);

  // Where star k (1 to n) of n stands in a slot, and whether it is of the upgraded kind.
  static float starX(int k, int n);
  static int upgradedStars(int star) { return star > kStarsShown ? star - kStarsShown : 0; }

 private:
  void showHero(Widget& slot, const TroopHero& hero);
};

}  // namespace hm
