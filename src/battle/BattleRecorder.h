#pragma once
// A presenter that writes a live fight down as a recorded one: every unit's route, the summons
// each cast made with their own routes, and the outcome, on a copy of the record the fight was
// made from. The realm sends the result for fights it decides; a replay of it gives the same
// outcome, deaths and hit points.
#include <unordered_map>
#include <vector>

#include "base/Value.h"
#include "battle/BattlePresenter.h"
#include "battle/FightCore.h"

namespace hm {

class BattleRecorder : public BattlePresenter {
 public:
  void routeEntry(const BattleUnitBase& unit, const RouteEntry& entry, int serial) override;
  void buffEnded(const BattleUnitBase& unit, int serial, int frame) override;
  void summoned(const BattleUnitBase& caster, int castSerial,
                const BattleUnitBase& summon) override;

  // `input` is the record (a reply's retval) the fight was created from.
  Value record(const Value& input, const FightCore& fight, BattleOutcome outcome) const;
  const std::vector<RouteEntry>* route(const BattleUnitBase& unit) const;

 private:
  struct EntryAt {
    const BattleUnitBase* unit;
    size_t entry;
  };
  std::vector<RouteEntry> finalRoute(const BattleUnitBase& unit) const;

  std::unordered_map<const BattleUnitBase*, std::vector<RouteEntry>> routes_;
  std::unordered_map<int, EntryAt> casts_;
  std::unordered_map<int, std::vector<EntryAt>> buffs_;
  std::unordered_map<const BattleUnitBase*, std::vector<std::pair<size_t, const BattleUnitBase*>>>
      summons_;
};

}  // namespace hm
