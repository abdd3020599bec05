#pragma once
// The victory: the banner, the stars of a stage when the reply carries them, what the fight
// gave, and the buttons to leave and, after a dungeon or stronghold, to fight it again. It
// answers once through its callback and closes.
#include "app/views/battle/BattleResultParams.h"

namespace hm {

class BattleResultWinView : public BattleResultView {
 public:
  static constexpr const char* kClass = "BattleResultWinView";

  void onCreate() override;
  void fill(BattleResultParams params) override;

  bool lootShown() const { return lootShown_; }
  int starsShown() const { return starsShown_; }

 private:
  void playBanner();
  void playStars(int stars);
  void showLoot();
  void answer(bool goon);

  BattleResultParams params_;
  bool lootShown_ = false;
  int starsShown_ = 0;
  bool answered_ = false;
};

}  // namespace hm
