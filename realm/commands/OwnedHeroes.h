#pragma once
// The heroes one role owns, as the development commands read and change them: a hero's record
// by its hero id, and single fields written back. Field names are the fixed column names of
// the hero table, never text from a request.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Value.h"

namespace hm {
class HeroCatalog;
}

namespace hm::realm {

struct CommandContext;

class OwnedHeroes {
 public:
  explicit OwnedHeroes(CommandContext& context);

  // The record of an owned hero ({`id`, `hero_id`, `level`, `exp`, `star`, …, `skin_list`}),
  // nothing when the role does not own that hero.
  std::optional<Value> find(int64_t heroId);
  // Writes a number column of an owned hero; `field` must be one of the record's columns.
  void set(int64_t heroId, std::string_view field, int64_t value);
  // The hero ids the role owns, in the order it gained them.
  std::vector<int64_t> heroIds();

  // Gives an owned hero experience: levels rise while a level's need is reached, each with a
  // skill point, never past the team's level, where less than a full level is kept. The
  // hero's row of a reply's `hero_exp_ret` list ({`hero_id`, `level`, `exp`, `skill_points`,
  // `addExp`}, what the hero now holds and what it took); nothing when the role lacks it.
  std::optional<Value> gainExp(int64_t heroId, int64_t gained);

  // The star a hero joins a role at, however it comes (role creation, a draw, a reward, a
  // summon): its definition's base star, and 1 for a hero the tables lack.
  static int64_t joiningStar(const HeroCatalog& heroes, int64_t heroId);
  // Every stored hero below its definition's base star lifted to it; the statements use
  // only numbers from the tables.
  static std::string liftToJoiningStarSql(const HeroCatalog& heroes);

  // The column of skill index 0 (main skill) to 4; of fate index 1 to 3; of slot 1 to 6.
  static std::string skillField(int index);
  static std::string fateField(int index);
  static std::string slotField(int slot);

 private:
  CommandContext& context_;
};

}  // namespace hm::realm
