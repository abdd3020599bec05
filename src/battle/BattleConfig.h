#pragma once
// The settings of one battle: anger, speeds, steps, widths, walls, the ground line, the time
// limit and the battle type. Each battle gets its own copy (setType fills the per-type values
// from the type and the record's `config`), so two battles in one process never share one.
#include <string>
#include <string_view>
#include <vector>

#include "base/Value.h"

namespace hm {

// Codes of the kinds of battle; the names are the ones the server and screens use.
enum class BattleType {
  NPC,
  RandomNPC,
  RandomNPCNew,
  Dungeons,
  StrongHold,
  Recruit,
  TimeDoor,
  Arena,
  Rob,
  Castle,
  PlayerBattle,
  GladiatorChallengeNPC,
  GladiatorChallengePlayer,
  Hall,
  Tower,
  BossFixed,
  BossGuildBoss,
  Nav,
};

// "typeNPC" ... "typeNav"; the stronghold's wire value is "strongHold".
std::string_view battleTypeName(BattleType type);
// The type of a wire value: its name ("typeArena", "strongHold") or nothing.
bool battleTypeFromName(std::string_view name, BattleType& type);

struct GroundPoint {
  double x = 0;
  double y = 0;
};

struct BattleConfig {
  // Anger
  double MAX_ANGRY = 1000;
  double angryKilled = 200;
  double angryRecoverySpeed = 20;
  int preFrames = 30;
  // Speed and steps
  double timeScale = 1;
  double move_step = 4;
  // The road
  double screenWidth = 960;
  double arenaWidth = 1920;
  bool hasBoundary = false;
  double boundary[2] = {0, 1920};
  std::vector<GroundPoint> ground = {{0, 0}, {1920, 0}};
  // Switches
  bool AUTO = true;
  bool DEBUG = false;
  bool AUTO_BUTTON_ENABLED = true;
  bool PAUSE_BUTTON_ENABLED = true;
  bool hasMapName = true;
  // Read by the battle loop
  int MAX_FRAME = 2700;
  int COOLDOWN = 150;
  // Where the camera starts: the road starts moved left by this much.
  double initialOffset = 480;
  BattleType TYPE = BattleType::NPC;

  // Sets TYPE and the per-type values; `config` (the record's `config`) may then override
  // MAX_FRAME, timeScale, move_step, arenaWidth and hasBoundary by those names.
  void setType(BattleType type, const Value& config = Value());
  // Arena-like types fight on one screen between walls; the others walk a longer road.
  static bool isArenaLike(BattleType type);
};

}  // namespace hm
