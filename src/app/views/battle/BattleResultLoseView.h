#pragma once
// The defeat: a banner that drops in with a bounce, the ways to grow stronger (the heroes and
// the diamond mall, opened over it), and the buttons to leave or try again; both answer
// {goon = true} and leave the screen to the battle, which leaves at once.
#include "app/views/battle/BattleResultParams.h"

namespace hm {

class BattleResultLoseView : public BattleResultView {
 public:
  static constexpr const char* kClass = "BattleResultLoseView";

  void onCreate() override;
  void fill(BattleResultParams params) override;

  // How far the banner starts above its place.
  static float dropHeight(float screenHeight, float bannerHeight);

 private:
  void answer();
  void openOver(const std::string& screen, Value data);

  BattleResultParams params_;
};

}  // namespace hm
