#pragma once
// The battle's service: the submissions of the fights the client decides and the reading of
// the player's fight logs. A map fight's result ("map.npc", "map.dungeons",
// "map.recruit_end", "map.random_battle"), a time door's ("door.combat_end") and a challenge
// map's NPC stage ("challenge.fight_end") go out with the win flag and the stars; each reply
// writes what it changed on the held map points and is announced under the event the battle
// waits for. The battle makes a fresh instance for each fight. As a log source it reads a
// logged fight of the feature it is set to ("arena", "hall", "association").
#include <string>

#include "app/frame/ProxyBase.h"
#include "app/proxys/battle/BattleLogSource.h"

namespace hm {

struct MapNpcSubmit {
  static constexpr const char* kName = "MAP_NPC_SUBMIT";
  Value retval;
};
struct MapRandomBattleSubmit {
  static constexpr const char* kName = "MAP_RANDOM_BATTLE_SUBMIT";
  Value retval;
};
struct MapDungeonsSubmit {
  static constexpr const char* kName = "MAP_DUNGEONS_SUBMIT";
  Value retval;
};
struct MapRecruitSubmit {
  static constexpr const char* kName = "MAP_RECRUIT_SUBMIT";
  Value retval;
};
struct CombatDoorSubmit {
  static constexpr const char* kName = "COMBAT_DOOR_SUBMIT";
  Value retval;
};
struct ChallengeFightSubmitSuccess {
  static constexpr const char* kName = "CHALLENGE_FIGHT_SUBMIT_SUCCESS";
  Value retval;
};

class MapItemData;

class BattleProxy : public ProxyBase, public BattleLogSource {
 public:
  static constexpr const char* kClass = "BattleProxy";

  void npcSubmit(int catalog, int mapid, int win, int star);
  void dungeonsSubmit(int catalog, int mapid, int win, int star);
  void recruitEnd(int catalog, int mapid, int win, int star);
  void randomBattle(int catalog, int sort, int win, int star);
  void doorSubmit(int doorId, int sort, int win, int star);
  void fightEnd(int catalog, int mapid, int sort, int win, int star);

  // The feature whose logs `getLogResult` reads; only the three that keep logs.
  bool setLogFeature(const std::string& feature);
  void getLogResult(int64_t id) override;
  EventHub& logEvents() override { return events(); }

 private:
  // The held point a result names, or nothing.
  MapItemData* pointOf(const Value& result);

  std::string logFeature_ = "arena";
};

}  // namespace hm
