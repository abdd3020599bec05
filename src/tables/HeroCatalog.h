#pragma once
// The loaded hero, skill and buff tables of one language: every unit row with its nested skill
// and level rows, every buff row, fates with their levels, relations, skins and stage-up costs.
// Loaded once from a language folder, immutable afterwards, and handed to each battle and
// feature that reads it; readers hold references into it for as long as they hold the catalog.
#include <filesystem>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "base/Result.h"
#include "tables/BuffRow.h"
#include "tables/HeroExtraRows.h"
#include "tables/HeroRow.h"

namespace hm {

class HeroCatalog {
 public:
  // Reads basic_heros, basic_skills_buff, basic_fates, basic_fates_effect, basic_relations,
  // basic_heros_skin and basic_heros_up from the folder, and checks every cross reference.
  static Result<std::shared_ptr<const HeroCatalog>> load(const std::filesystem::path& folder);

  // Nothing for an id without a row.
  const HeroRow* hero(int id) const;
  const BuffRow* buff(int id) const;
  const FateRow* fate(int id) const;
  // Levels from 1; nothing for a level the fate does not have.
  const FateLevelRow* fateLevel(int fateId, int level) const;
  const RelationRow* relation(int id) const;
  // A hero's skins by number, in order; empty for a hero without skins.
  const std::vector<SkinRow>& skins(int heroId) const;
  // The cost of the next stage from `stage`; nothing when there is no further stage.
  const StageCost* stageCost(int upType, int stage) const;

  // Ids in ascending order.
  std::vector<int> heroIds() const;
  std::vector<int> buffIds() const;
  size_t fateCount() const { return fates_.size(); }
  size_t relationCount() const { return relations_.size(); }

 private:
  friend class HeroCatalogLoader;
  std::unordered_map<int, HeroRow> heroes_;
  std::unordered_map<int, BuffRow> buffs_;
  std::vector<FateRow> fates_;
  std::vector<std::vector<FateLevelRow>> fateLevels_;
  std::vector<RelationRow> relations_;
  std::vector<std::vector<SkinRow>> skins_;
  std::map<int, std::map<int, StageCost>> stageCosts_;
};

}  // namespace hm
