#pragma once
// The fixed content of the world map: the regions, the points of each region, the dungeon
// levels behind dungeon and recruit points, the characters on NPC points, the recruit chains,
// the random events that refresh points show, and the car's upgrade ladder. The server holds
// the player's progress on every point; the map joins it with these rows by catalog and id.
#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/Result.h"
#include "tables/content/GuideStep.h"
#include "tables/content/TableFolders.h"

namespace hm {

struct MapCatalogRow {
  int catalog = 0;
  std::string name;
  std::string condition;  // ConditionString to enter; empty is always met
  int auction_equip_level = 0;
  int auction_fee = 0;
  int auction_fee_Per = 0;
};

// The kind of a map point or object. Tile-map objects with a negative id (teleports, the
// beginner marker, plain obstacles) have no row; a teleport's kind is its id, -1.
enum class MapObjectType {
  Teleport = -1,
  Exit = 1,
  Start = 2,
  Dungeon = 3,
  RandomEvent = 4,
  BubbleNpc = 5,
  Shop = 6,
  Arena = 7,
  Castle = 8,
  Obstacle = 9,
  PrestigeNpc = 10,
  StoryNpc = 11,
  Recruit = 12,
  TreasureBox = 99,
};

// A point of a region; `effect`, `condition` and `desc` mean what its type says.
struct MapPointRow {
  int id = 0;
  int catalog = 0;
  MapObjectType type = MapObjectType::Start;
  std::string name;
  std::string desc;
  std::string effect;
  std::string condition;
  int index = 0;  // place in the region's guide order; 0 outside it
  int level = 0;  // recruit points: the level shown; 0 none
};

struct DungeonWave {
  int wave = 0;
  GuideSteps list;
};

// One level of a dungeon group.
struct DungeonLevelRow {
  int id = 0;    // the group
  int sort = 0;  // the level within it, 1 to 3
  std::string name;
  int level = 0;
  int action_point = 0;
  int background = 0;  // "map/small/<background>.png"
  std::string desc;
  std::string show_loots;
  std::string show_npc;
  std::vector<DungeonWave> waves;  // `dialogue.waves`
  GuideSteps endBattle;            // `dialogue.endBattle`
};

struct MapNpcRow {
  int id = 0;
  std::string name;
  std::string desc;
  std::string action;
  std::string condition;                // switches the NPC between its two states
  std::array<std::string, 6> dialogue;  // `dialogue1` to `dialogue6`
  std::string height;                   // text holding a number
  std::string figure;                   // text holding the hero id drawn; "0" none
};

struct RecruitStepRow {
  int id = 0;              // the chain
  int prestige_level = 0;  // the step
  int hero = 0;
  std::string desc;
  std::array<std::string, 6> dialogue;  // greetings 1 to 3, thanks 4 to 6
  std::string req_items;
  std::string reward;
  int prestige_min = 0;
  int prestige_max = 0;
};

// A random event a refresh point or treasure box shows, by region and id.
struct MapRandomRow {
  int id = 0;
  int type = 0;          // 1 battle NPC, 2 box, 3 mine, 4 gold dig, 99 box opened at once
  std::string skeleton;  // the figure, in the map animation folder
  std::string action;    // the animation the battle-NPC dialog loops
  int npc = 0;           // the row of `basic_random_mineral` or `basic_random_treasure`
};

// A rung of the car's ladder: a level step (type 1, screws) or a refit (gears or diamonds).
struct CarRow {
  int id = 0;
  std::string icon;    // "map/player/<icon>/carleft"
  std::string effect;  // bonus values by attribute, blank-separated
  int type = 0;
  int items1 = 0;
  int items2 = 0;
  int stone = 0;
  int max_blessing = 0;
};

class MapTables {
 public:
  static Result<MapTables> load(const TableFolders& folders);

  const std::vector<MapCatalogRow>& regions() const { return regions_; }
  const MapCatalogRow* region(int catalog) const;
  const std::vector<std::vector<MapPointRow>>& points() const { return points_; }
  const std::vector<MapPointRow>* pointsOf(int catalog) const;
  const MapPointRow* point(int catalog, int id) const;
  const std::vector<std::vector<DungeonLevelRow>>& dungeons() const { return dungeons_; }
  const std::vector<DungeonLevelRow>* dungeon(int group) const;
  const DungeonLevelRow* dungeonLevel(int group, int sort) const;
  const std::vector<MapNpcRow>& npcs() const { return npcs_; }
  const MapNpcRow* npc(int id) const;
  const std::vector<std::vector<RecruitStepRow>>& recruits() const { return recruits_; }
  const RecruitStepRow* recruitStep(int chain, int level) const;
  const std::vector<std::vector<MapRandomRow>>& randomEvents() const { return random_; }
  const MapRandomRow* randomEvent(int catalog, int id) const;
  const std::vector<CarRow>& car() const { return car_; }
  const CarRow* carLevel(int level) const;
  // The hero an enemy unit of a stage fights as ("basic_npc"); 0 for an unknown unit.
  int npcHero(int npcId) const;

  // The name of the first point, by region and then id, of that effect and type; empty when
  // none has them. The marquee names map points this way.
  std::string getNameByData(std::string_view effect, int type) const;

 private:
  std::vector<MapCatalogRow> regions_;
  std::vector<std::vector<MapPointRow>> points_;
  std::vector<std::vector<DungeonLevelRow>> dungeons_;
  std::vector<MapNpcRow> npcs_;
  std::vector<std::vector<RecruitStepRow>> recruits_;
  std::vector<std::vector<MapRandomRow>> random_;
  std::vector<CarRow> car_;
  std::unordered_map<int, int> npcHeroes_;
};

}  // namespace hm
