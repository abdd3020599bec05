#pragma once
// What the journeys of the ranked and challenge modes share: statements on the realm's
// database for the signed-in role, a fight or replay watched to its end, and the way back
// through the result window to the hub.
#include <string>

#include "app/battle/BattleSceneFixture.h"

namespace hm::test {

class RankedJourney : public BattleScene {
 protected:
  // Runs `statement` with the role's guid bound to its one "?", if it has one.
  void sql(const std::string& statement);
  // The role at `level`, on the realm and in the client alike.
  void setLordLevel(int level);
  // The world boss's "boss.getInfo" answer, asked for as the world map asks.
  Value bossInfo();
  // Watches the fight on screen to its end; the winner the scene settles on.
  int replayToTheEnd();
  // Closes the fight's result window and waits for the hub it leads to.
  void leaveTheBattle();
};

}  // namespace hm::test
