#pragma once
// The end of a replayed fight, told from the player's side whichever side the player fought
// on: won or lost, what the fight gave or cost, and the buttons to leave or to watch the same
// fight again from its untouched copy.
#include "app/views/battle/BattleResultParams.h"

namespace hm {

class BattleResultLogView : public BattleResultView {
 public:
  static constexpr const char* kClass = "BattleResultLogView";

  void onCreate() override;
  void fill(BattleResultParams params) override;

  // The recorded win turned to the player's side: a defender who won sees a win.
  static bool playerWon(const Value& fight, int64_t guid);
  bool won() const { return won_; }

 private:
  void leave();
  void watchAgain();

  BattleResultParams params_;
  bool won_ = false;
};

}  // namespace hm
