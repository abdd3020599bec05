#pragma once
// A small summoned unit drawn by an effect animation; killed, it casts its normal attack and
// leaves its line once that cast is over. It has no anger, takes no buffs and never dies in
// the base's sense, so every later lethal loss starts its attack again.
#include "battle/BattleUnitBase.h"

namespace hm {

class Ball : public BattleUnitBase {
 public:
  using BattleUnitBase::BattleUnitBase;

  void doDie() override;
  bool canAddBuff() const override { return false; }
  FigureSize getSize() const override { return FigureSize{72, 72}; }

 protected:
  void onCreate() override;
  void onTick(double dt, int frame) override;

 private:
  bool died_ = false;
};

}  // namespace hm
