/*
 * Turns a battle type into its wire name and back, and fills a battle's settings from that type.
 * setType first writes the presets of one of two families, walled arena or longer stage, and then
 * lets the record's config replace some of them. Its order matters, because each override uses the
 * preset as its fallback.
 */
#include "battle/BattleConfig.h"

#include <array>
#include <utility>

namespace hm {
namespace {

// Serves both lookups. The array size must match the number of rows: a spare slot would be
// zero-filled, and an empty name would then read as NPC.
constexpr std::array<std::pair<BattleType, std::string_view>, 18> kNames = {{
    {BattleType::NPC, "typeNPC"},
    {BattleType::RandomNPC, "typeRandomNPC"},
    {BattleType::RandomNPCNew, "typeRandomNPCNew"},
    {BattleType::Dungeons, "typeDungeons"},
    {BattleType::StrongHold, "strongHold"},
    {BattleType::Recruit, "typeRecruit"},
    {BattleType::TimeDoor, "typeTimeDoor"},
    {BattleType::Arena, "typeArena"},
    {BattleType::Rob, "typeRob"},
    {BattleType::Castle, "typeCastle"},
    {BattleType::PlayerBattle, "typePlayerBattle"},
    {BattleType::GladiatorChallengeNPC, "typeGladiatorChallengeNPC"},
    {BattleType::GladiatorChallengePlayer, "typeGladiatorChallengePlayer"},
    {BattleType::Hall, "typeHall"},
    {BattleType::Tower, "typeTower"},
    {BattleType::BossFixed, "typeBossFixed"},
    {BattleType::BossGuildBoss, "typeBossGuildBoss"},
    {BattleType::Nav, "typeNav"},
}};

// Arena fights: one screen between two walls, 90 seconds.
constexpr double kArenaWidth = 960;
constexpr double kArenaWall = 20;
// Frame limits count 30 frames a second, so this is 2700.
constexpr int kArenaFrames = 90 * 30;
// Stages: a road of two screens without walls, two minutes.
constexpr double kStageWidth = 1920;
constexpr int kStageFrames = 120 * 30;

}  // namespace

std::string_view battleTypeName(BattleType type) {
  for (const auto& [code, name] : kNames) {
    if (code == type) return name;
  }
  return "";
}

// On false, `type` is left as the caller had it.
bool battleTypeFromName(std::string_view name, BattleType& type) {
  for (const auto& [code, text] : kNames) {
    if (text == name) {
      type = code;
      return true;
    }
  }
  // A second spelling accepted on reading only; battleTypeName gives "strongHold".
  if (name == "typeStrongHold") {
    type = BattleType::StrongHold;
    return true;
  }
  return false;
}

bool BattleConfig::isArenaLike(BattleType type) {
  switch (type) {
    case BattleType::Arena:
    case BattleType::Rob:
    case BattleType::Castle:
    case BattleType::PlayerBattle:
    case BattleType::GladiatorChallengeNPC:
    case BattleType::GladiatorChallengePlayer:
    case BattleType::Hall:
    case BattleType::Tower:
    case BattleType::BossFixed:
    case BattleType::BossGuildBoss:
      return true;
    // A type not listed above gets the stage presets.
    default:
      return false;
  }
}

void BattleConfig::setType(BattleType type, const Value& config) {
  TYPE = type;
  const bool arena = isArenaLike(type);
  arenaWidth = arena ? kArenaWidth : kStageWidth;
  hasBoundary = arena;
  boundary[0] = arena ? kArenaWall : 0;
  // The arena walls stand at 20 and 940.
  boundary[1] = arena ? kArenaWidth - kArenaWall : kStageWidth;
  MAX_FRAME = arena ? kArenaFrames : kStageFrames;
  hasMapName = !arena && type != BattleType::Nav && type != BattleType::RandomNPCNew;
  AUTO_BUTTON_ENABLED = !arena && type != BattleType::Nav;
  // Only ever switches AUTO on; for other types it keeps its earlier value.
  if (type == BattleType::Nav || arena) AUTO = true;
  // Starts a stage in the middle of its road: (1920 - 960) / 2 = 480.
  initialOffset = arena ? 0 : (arenaWidth - screenWidth) / 2;
  // The default argument is Absent and skips this block. A missing or unreadable field returns the
  // fallback, so the preset stays, while a number sent as text is accepted.
  if (config.isRecord()) {
    MAX_FRAME = static_cast<int>(config["MAX_FRAME"].integer(MAX_FRAME));
    timeScale = config["timeScale"].number(timeScale);
    move_step = config["move_step"].number(move_step);
    arenaWidth = config["arenaWidth"].number(arenaWidth);
    hasBoundary = config["hasBoundary"].boolean(hasBoundary);
    if (timeScale <= 0) timeScale = 1;  // every frame count divides by it
  }
}

}  // namespace hm
