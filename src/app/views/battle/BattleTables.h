#pragma once
// The hero, skill and buff tables the battle is built on: those of the shared data set, or,
// while the data set carries none, the ones read once from the language's table folder.
#include <memory>

namespace hm {

class HeroCatalog;
struct GameData;

class BattleTables {
 public:
  static std::shared_ptr<const HeroCatalog> heroes(const GameData& data);
};

}  // namespace hm
