#pragma once
// One line of a battle side: the front units in slots 1, 2, 3 ... and at most one backup behind
// each slot, which can take the slot's place. It creates, places and ticks its units, swaps a
// slot with its backup, and splits a wave's gold between its units.
#include <optional>
#include <vector>

#include "battle/BattleRecord.h"

namespace hm {

class BattleUnitBase;
class Soldier;
class Troop;
struct UnitOrigin;

class Player {
 public:
  Player(const BattleLineRecord& record, Troop& troop, int lineIndex,
         std::vector<BattleUnitBase*>& loadList, bool wave = false,
         const Value& waveDialogue = Value(), std::optional<double> gold = std::nullopt);

  void initPosition(bool wave);
  // Each unit steps exactly once: the front units and backups as they stood when the frame
  // began, so a unit that swaps during its own step is not stepped again among the backups.
  void tick(double dt, int frame);
  bool checkDie() const;

  Troop& getTroop() const { return *troop_; }
  const std::vector<BattleUnitBase*>& getHeros() const { return list_; }
  const std::vector<BattleUnitBase*>& getBackupHeros() const { return backup_; }
  BattleUnitBase* getMainHero() const;
  BattleUnitBase* getHeroById(int index) const;
  int getBattleUnitAmount(int id) const;
  // The backup waiting behind a slot, or nothing.
  BattleUnitBase* backupAt(int slot) const;
  BattleUnitBase* frontAt(int slot) const;

  void addBall(BattleUnitBase& unit);
  void removeHero(BattleUnitBase& unit);
  void removeTarget(BattleUnitBase& unit);
  bool canSwitchHero(int slot) const;
  bool switchCheck(int slot) const;
  // True when swapped; false when refused; nothing when the front unit may not leave.
  std::optional<bool> switchHero(int slot, bool byPlayer, bool angerGuard, std::optional<double> x,
                                 bool pause);
  void pause();
  void resume();
  void setGold(double gold);
  int index() const { return lineIndex_; }

 private:
  Soldier& makeUnit(BattleUnitRecord record, double x, int slot, const UnitOrigin& origin);

  Troop* troop_;
  int lineIndex_;
  std::vector<BattleUnitBase*> list_;
  std::vector<BattleUnitBase*> backup_;
  std::vector<BattleUnitBase*> tickFront_;
  std::vector<BattleUnitBase*> tickBack_;
};

}  // namespace hm
