#pragma once
// The pause over a battle: the battle stands still while it is open; it resumes the battle,
// leaves it without a result (back to the scene that started it, with `goon`), and switches
// music and sound effects.
#include "app/frame/ViewBase.h"
#include "app/frame/WeakNode.h"

namespace hm {

class battleView;

class BattlePauseView : public ViewBase {
 public:
  static constexpr const char* kClass = "BattlePauseView";

  void onCreate() override;
  void setBattle(battleView& battle);
  // Shows the switches as the stored settings say.
  void refresh();

 private:
  void resume();
  void exit();
  void toggleMusic();
  void toggleEffects();

  WeakNode<ViewBase> battle_;
};

}  // namespace hm
