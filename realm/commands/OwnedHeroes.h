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

  // The column of skill index 0 (main skill) to 4; of fate index 1 to 3; of slot 1 to 6.
  static std::string skillField(int index);
  static std::string fateField(int index);
  static std::string slotField(int slot);

 private:
  CommandContext& context_;
};

}  // namespace hm::realm
