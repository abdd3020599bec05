#pragma once
// Reads a reward string into reward entries, named, drawn and framed from the tables:
// "1 1001 5,3 1 200;5001|35 20*2" is five of item 1001, 200 gold, and piece 5001 refined
// twice. An entry the tables do not know keeps empty names and pictures and the plain frame.
#include <string_view>
#include <vector>

#include "app/models/RewardEntry.h"

namespace hm {

struct GameData;

class RewardStringReader {
 public:
  explicit RewardStringReader(const GameData& data) : data_(data) {}
  std::vector<RewardEntry> read(std::string_view text) const;

 private:
  RewardEntry entry(int type, int id, int64_t amount) const;
  void fillItem(RewardEntry& entry) const;
  void fillHero(RewardEntry& entry) const;
  void fillCurrency(RewardEntry& entry) const;
  void fillSmallIcon(RewardEntry& entry) const;
  void fillEquipment(RewardEntry& entry) const;

  const GameData& data_;
};

}  // namespace hm
