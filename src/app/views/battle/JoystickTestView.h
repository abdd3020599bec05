#pragma once
// The joystick test, a developer scene: the hero under test walks left and right under an
// on-screen stick while a fixed fight runs around it; the road scrolls with the hero, so it
// keeps its place on the screen. Two buttons make it and its attacks faster or slower.
#include <optional>

#include "app/views/battle/BattleTestScene.h"

namespace hm {

class JoystickTestView : public BattleTestScene {
 public:
  static constexpr const char* kClass = "JoystickTestView";

  // 1 to 30, 201, 202, 400 to 443.
  static std::vector<int> heroIds();
  // The stick's way for a finger at `x`: left of its middle -1, right +1, on it none.
  static std::optional<int> directionAt(float x);

  std::optional<int> direction() const { return direction_; }

 protected:
  const char* layout() const override { return "battle/joystickTestView"; }
  std::vector<int> testHeroes() const override { return heroIds(); }
  std::string fightText() const override;
  void afterTick() override;
  void wireButtons() override;
  void restart(int index) override;

 private:
  void setSpeed(double factor);

  std::optional<int> direction_;
};

}  // namespace hm
