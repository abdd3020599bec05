#pragma once
// Collects the gains of one reply while the role applies it: each gain becomes a
// `GainedItemEntry` named and drawn from the tables, in the order the role applies them, and
// the heroes to reveal are listed beside. At the end they are written into the reply's result
// as `item_list` and `get_hero_list`, which the reward popup reads.
#include <cstdint>
#include <vector>

#include "app/models/GainedItemEntry.h"
#include "base/Value.h"

namespace hm {

class Equip;
struct GameData;

class GainList {
 public:
  explicit GainList(const GameData& data) : data_(data) {}

  void currency(GainCurrency currency, int64_t amount);
  // An item without a row makes no entry; `fromHero` (not 0) is the hero it brings.
  void item(int itemId, int64_t amount, int fromHero);
  void equipment(const Equip& piece);
  void hero(int heroId);

  bool empty() const { return entries_.empty(); }
  const std::vector<GainedItemEntry>& entries() const { return entries_; }
  // Writes `item_list` and `get_hero_list`; nothing when there were no gains.
  void writeInto(Value& retval) const;

 private:
  const GameData& data_;
  std::vector<GainedItemEntry> entries_;
  std::vector<int> heroes_;
};

}  // namespace hm
