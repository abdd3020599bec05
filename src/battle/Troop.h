#pragma once
// One side of a battle: its lines on the field, the waves still waiting, the formation that
// sets attack ranges and names the leading unit, and the side's halos. It answers the target
// queries of the skills aimed at it and tells whether it is wholly dead.
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "battle/BattleUnitBase.h"
#include "battle/Target.h"

namespace hm {

class FightCore;
class HaloBase;
class Player;
class SkillBase;
struct BattleLineRecord;

class Troop {
 public:
  static constexpr int ATTACK = 1;
  static constexpr int DEFENCE = 2;

  Troop(int type, FightCore& fight);
  ~Troop();

  // Building
  void addPlayer(const BattleLineRecord& record, std::vector<BattleUnitBase*>& loadList);
  void addWaves(const BattleLineRecord& record, const Value& dialogue,
                std::vector<BattleUnitBase*>& loadList, double gold);
  BattleUnitBase* addBattleUnit(BattleUnitRecord record, const BattleUnitRow& row, double x);

  // Per frame
  void tick(double dt, int frame);
  bool checkDie();

  // Formation
  void addHeroToCatalogList(BattleUnitBase& unit);
  void removeFromCatalogList(BattleUnitBase& unit);
  void reckonPosition();
  BattleUnitBase* getFirstHero() const { return firstHero_; }

  // Lines and units
  int getType() const { return type_; }
  FightCore& getFightCore() const { return *fight_; }
  Player* getPlayerById(int id) const;
  const std::vector<std::unique_ptr<Player>>& lines() const { return list_; }
  size_t waitingWaves() const { return waves_.size(); }
  BattleUnitBase* getHeroById(int index) const;
  BattleUnitBase* getMainHero() const;
  int getBattleUnitAmount(int id) const;
  bool hasInBattle() const;
  void removeChild(BattleUnitBase& unit);
  void removeTarget(BattleUnitBase& unit);
  void awayFromTheBattle();
  std::optional<bool> switchHero(int line, int slot, bool byPlayer, bool pause);
  bool switchCheck(int line, int slot) const;
  void pause();
  void resume();
  Troop& getHostileTroop() const;

  // Halos
  void addHalo(const std::shared_ptr<HaloBase>& halo);
  void removeHalo(int id);
  double getAttributeByHalo(int id, Presence place) const;
  void reckonAttribute(int id, double value);
  void unReckonAttribute(int id, double value);
  const std::vector<std::shared_ptr<HaloBase>>& halos() const { return halos_; }

  // End of battle
  int getStar();
  void showWin();
  bool isShowWinEnd() const;

  // Target queries, asked of the side being searched.
  TargetChoice getInAttackRoundTargets(BattleUnitBase& caster, const SkillBase* skill);
  TargetList getTarget(BattleUnitBase& caster) const;
  TargetList getMinHpHero() const;
  TargetList getMaxHpHero() const;
  TargetList getFarthestHero() const;
  TargetList get1stHero() const;
  TargetChoice getRangeAttackTarget(const TargetList& reference, BattleUnitBase& caster,
                                    const SkillRangeSpec& range) const;
  TargetChoice getLineAttackTarget(BattleUnitBase& caster, const SkillRangeSpec& range) const;
  TargetChoice getAllHero() const;
  TargetList getTargetSurroundings(BattleUnitBase& caster, double width) const;
  TargetChoice getRandomAttackTarget();
  TargetList getRandomFriendTarget();
  bool hasTargetInAttackRound(const BattleUnitBase& caster) const;
  bool reckonTargetInVisible() const;
  bool hasTargetInVisible() const { return hasTargetInVisible_; }

 private:
  // Every targetable front unit, in visiting order (lines in order, front lists in order).
  template <class F>
  void forEachCandidate(F&& fn) const;
  BattleUnitBase* frontMost() const;
  std::vector<BattleUnitBase*> onScreen() const;

  int type_;
  FightCore* fight_;
  std::vector<std::unique_ptr<Player>> list_;
  std::vector<std::unique_ptr<Player>> waves_;
  // Lines whose units all fell: off the field, kept while their units are.
  std::vector<std::unique_ptr<Player>> retired_;
  std::vector<std::shared_ptr<HaloBase>> halos_;
  std::array<std::vector<BattleUnitBase*>, 3> catalog_;
  BattleUnitBase* firstHero_ = nullptr;
  bool hasTargetInVisible_ = false;
  int count_ = 0;
  int placed_ = 0;  // units given a draw order so far, for alternating offsets
};

}  // namespace hm
