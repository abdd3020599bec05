#pragma once
// A buff a skill attaches to its own unit, its own side or the enemy side, which stays until
// the skill takes it off. Units read halo values whenever they work out anger gain, attack,
// defence and regeneration; a side's halos also fire their periodic effects on its units. A
// row's condition scales the values once, at attachment.
#include "battle/BuffBase.h"

namespace hm {

class HaloBase : public BuffBase {
 public:
  HaloBase(const BuffRow& row, int level, SkillBase& skill, std::shared_ptr<HurtObject> hurt,
           bool replayed);

  void addTo(BattleUnitBase& unit) override;
  void addTo(Troop& troop);
  void eventOnTick() override;
  void remove() override;
  Troop* troopHost() const { return troop_; }

 private:
  void scale(double ratio);
  bool replay_ = false;
};

}  // namespace hm
