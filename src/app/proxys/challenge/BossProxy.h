#pragma once
// The world boss's service: the boss's health, the damage ranking and the player's cooldown,
// and an attack the realm decides and records. Each creator holds a fresh instance.
#include <cstdint>

#include "app/frame/ProxyBase.h"

namespace hm {

struct BossGetInfoSuccess {
  static constexpr const char* kName = "BOSS_GETINFO_SUCCESS";
  Value retval;
};
struct BossFightSuccess {
  static constexpr const char* kName = "BOSS_FIGHT_SUCCESS";
  Value retval;  // the recorded fight
};

class BossProxy : public ProxyBase {
 public:
  static constexpr const char* kClass = "BossProxy";

  void getInfo(int64_t bossId);
  void fight(int64_t bossId);
};

}  // namespace hm
