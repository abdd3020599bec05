#pragma once
// The society captains a player hires for missions, the guild skills each member raises, and
// the guild talents the members raise together. The server decides every hire and upgrade.
#include <string>
#include <vector>

#include "base/Result.h"
#include "tables/content/TableFolders.h"

namespace hm {

// The kind of bonus a captain brings: shorter missions, bigger rewards or more prestige.
enum class CaptainBonus { MissionTime = 1, MissionReward = 2, MissionPrestige = 3 };

struct CaptainRow {
  int id = 0;
  std::string name;
  int class_ = 0;  // grade 1 to 4; `class` in the table
  CaptainBonus catalog = CaptainBonus::MissionTime;
  int reward_type = 0;  // the missions' reward kind it applies to; 0 all
  int effect = 0;       // percent
  std::string desc;
  int icon = 0;  // the hero whose portrait is the captain's
};

struct GuildSkillRow {
  int id = 0;
  int level = 0;
  std::string name;
  std::string desc;
  std::string effect;     // "attributeId total" at this level
  int exp = 0;            // guild coins to raise it to the next level
  std::string condition;  // "talentId talentLevel" the guild needs first
};

struct GuildTalentRow {
  int id = 0;
  int level = 0;
  std::string name;
  std::string desc;
  std::string effect;  // the cap at this level, as text holding a number
  int exp = 0;         // talent experience to the next level; 0 at the top
};

class GuildTables {
 public:
  static Result<GuildTables> load(const TableFolders& folders);

  const std::vector<CaptainRow>& captains() const { return captains_; }
  const CaptainRow* captain(int id) const;
  const std::vector<std::vector<GuildSkillRow>>& skills() const { return skills_; }
  // Skill s at level L (the row L + 1 of group s), or nothing past the last level.
  const GuildSkillRow* skill(int s, int level) const;
  const std::vector<std::vector<GuildTalentRow>>& talents() const { return talents_; }
  const GuildTalentRow* talent(int t, int level) const;
  // The member cap of a guild whose first talent stands at `level`; 0 for an unknown level.
  int memberCap(int level) const;

 private:
  std::vector<CaptainRow> captains_;
  std::vector<std::vector<GuildSkillRow>> skills_;
  std::vector<std::vector<GuildTalentRow>> talents_;
};

}  // namespace hm
