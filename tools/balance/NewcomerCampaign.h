#pragma once
// A new player's way through the game's content, played against a realm of its own: the
// role the sign-in road creates, the tutorial's free inn draws, then every dungeon stage of
// every region in the order the map opens them and each region's recruit trial once its
// dungeons are cleared, the time door's difficulties once the team reaches their level and
// the tower's floors once the team may enter and stands at their level. What the map's
// experience does not reach, the team reaches by playing on (its replays and sweeps pay the
// team and the heroes of its line). Each stage is fought on the battle engine as the battle
// scene fights it (auto on, the stage's type and time limit), with seeded fights; a won one
// is reported to the realm, which pays what it pays a player. The tower's fights the realm
// decides, as it does for every player. Between stages the newcomer does what the game
// teaches: it calls heroes from their soul stones, raises stars, stages and skills, wears its
// best pieces and keeps its strongest heroes in its line-ups. A stage not won within a few
// fights sends it back to replay the stage before for experience, then to try again.
//
//   auto stages = NewcomerCampaign::play({.folder = dir});
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/Result.h"

namespace hm::balance {

enum class StageKind { Dungeon, Trial, TimeDoor, Tower };

struct CampaignOptions {
  std::filesystem::path folder;  // where the realm keeps its store
  int regions = 0;               // the regions played, from the first; 0 every one
  bool timeDoor = true;
  bool tower = true;
  // Seeded fights of a stage at each try; the stage is won when one of them is.
  int fightsPerTry = 3;
  // Seeded fights of the first try that the win rate is taken over (at least fightsPerTry).
  int rateFights = 3;
  // Tries of a stage; before each but the first the newcomer replays the stage before.
  int tries = 3;
  int replaysBetweenTries = 2;
};

struct StageReport {
  StageKind kind = StageKind::Dungeon;
  std::string key;   // "dungeon_06_3", "trial_03", "door_1_2", "tower_013": a figure's name
  std::string name;  // the stage's own name
  int enemyLevel = 0;
  int64_t power = 0;  // the power of the line-up that fought it, as the realm reckons it
  int heroLevel = 0;  // the highest level among the heroes that fought it
  int teamLevel = 0;
  int fights = 0;  // seeded fights of the first try
  int wins = 0;    // of those
  int timeouts = 0;
  int tries = 0;  // tries until one was won; 0 when none was
  // The highest share of the blows aimed at one enemy that it avoided (dodged, or could not
  // be hurt), over the fights of the first try, with that enemy's name.
  double worstAvoided = 0;
  std::string worstAvoider;

  bool won() const { return tries > 0; }
  double winRate() const { return fights > 0 ? static_cast<double>(wins) / fights : 0; }
};

class NewcomerCampaign {
 public:
  // The stages in the order they were fought; an error when the realm could not be opened
  // or refused what a newcomer does.
  static Result<std::vector<StageReport>> play(const CampaignOptions& options);
};

}  // namespace hm::balance
