#pragma once
// One hit on one unit: it applies a hurt or cure object to its target and shows the hit
// picture on the target or on the road. With no object it only shows the picture (the
// animation of a buff placement, or a hit of a replayed fight whose damage the route brings).
#include <memory>

#include "tables/SkillSpecs.h"

namespace hm {

class BattleUnitBase;
struct HurtObject;
struct RouteEntry;

class HitBase {
 public:
  HitBase(BattleUnitBase& maker, std::shared_ptr<HurtObject> hurt, const HitSpec& spec,
          const RouteEntry* route = nullptr);
  HitBase& addTo(BattleUnitBase& target) {
    target_ = &target;
    return *this;
  }
  // Applies the object, then shows the picture; a position (the projectile's) places it.
  bool start();
  bool start(double x, double y);

 private:
  bool apply();
  void tellMaker(bool landed);
  void show(bool hasPosition, double x, double y, bool landed);

  BattleUnitBase* maker_;
  std::shared_ptr<HurtObject> hurt_;
  HitSpec spec_;
  bool single_;
  BattleUnitBase* target_ = nullptr;
};

}  // namespace hm
