#pragma once
// The small tables around the hero rows that the hero features read: fates and their levels,
// relations, skins and the stage-up costs.
#include <string>
#include <vector>

#include "tables/SharedStrings.h"

namespace hm {

// A fate converts points of one attribute into another; its numbers are per level.
struct FateRow {
  int id = 0;
  std::string name;
  std::string desc;  // "{1}" to "{3}" take the level's values
};

// One conversion of a fate level: each point of `from` adds `amount` of `to`.
struct FateConversion {
  int from = 0;
  int to = 0;
  double amount = 0;
};

struct FateLevelRow {
  int level = 0;
  std::vector<std::string> desc;  // placeholder values in order
  std::vector<FateConversion> effect;
  int reqGold = 0;
};

enum class RelationType { Heroes = 1, EquipmentClass = 2, Suit = 3 };

struct RelationRow {
  int id = 0;
  std::string name;
  std::string desc;
  RelationType type = RelationType::Heroes;
  std::vector<int> condition;  // hero ids; or slot type and minimum class; or piece count
  std::vector<AttributeEntry> effect;
};

struct SkinRow {
  int id = 0;    // the hero id
  int sort = 0;  // the skin number, from 1
  std::string name;
  std::string desc;
  std::vector<AttributeEntry> effect;
};

// What raising a hero of one stage-up group from one stage costs.
struct StageCost {
  std::vector<ItemAmount> items;  // up to six item ids with amounts
  int reqGold = 0;
};

}  // namespace hm
