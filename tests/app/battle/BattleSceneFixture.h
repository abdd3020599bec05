#pragma once
// A signed-in veteran in the real game with the real realm, and fights entered from code:
// records built from hero ids of the hero table, started on the battle scene by name.
#include <vector>

#include "app/views/battle/BattleStartData.h"
#include "app/views/battle/battleView.h"
#include "battle/BattleRecord.h"
#include "realm/commands/BattleFights.h"
#include "support/Journey.h"

namespace hm::test {

class BattleScene : public Journey {
 protected:
  void SetUp() override;

  // One line a side, one unit of each id; levels make the attackers win quickly when strong.
  BattleRecord duel(const std::vector<int>& left, const std::vector<int>& right, int leftLevel = 30,
                    int rightLevel = 5, const std::vector<int>& backups = {});
  // Waves of defenders, the way a map stage sends them, with gold in the loot.
  BattleRecord waves(const std::vector<int>& left, const std::vector<std::vector<int>>& waves,
                     const std::string& loots = "3 1 90");
  // `retvalExtra` adds fields of the combat data the record does not carry (`background`).
  battleView* enter(BattleType type, const BattleRecord& record, Value extra = Value::record(),
                    const std::string& returnScene = "mainView",
                    Value retvalExtra = Value::record());
  // Steps until the unit pictures are placed and the bars have slid in.
  void waitForLoading();
  // Steps until the fight is settled (the scene stopped its frames).
  void fightToTheEnd(int maxFrames = 6000);
  battleView* battle() const;
  // Leaves the fight waiting on the realm, as its start command would have.
  void fightStarted(realm::FightKind kind, const std::string& key, const BattleRecord& record,
                    Value extra = Value::record());
  // A picture of the screen in the build's shots folder.
  void shoot(const std::string& name);

 private:
  BattleLineRecord line(const std::vector<int>& ids, int level, int& index,
                        const std::vector<int>& backups = {});
};

}  // namespace hm::test
