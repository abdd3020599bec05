#pragma once
// The battle sandbox, a developer scene: the hero under test fights one fixed fight beside a
// friend against one foe, on the engine's debug mode, so that it acts only when a button says
// so; the camera follows the fight. It closes to the hub.
#include "app/views/battle/BattleTestScene.h"

namespace hm {

class SandboxTest : public BattleTestScene {
 public:
  static constexpr const char* kClass = "SandboxTest";

  // 1 to 30, 201, 202, 300, 301, 400 to 458.
  static std::vector<int> heroIds();

 protected:
  const char* layout() const override { return "battle/sandboxTest"; }
  std::vector<int> testHeroes() const override { return heroIds(); }
  std::string fightText() const override;
  void afterTick() override;
  void wireButtons() override;
  void restart(int index) override;
};

}  // namespace hm
