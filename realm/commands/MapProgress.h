#pragma once
// The role's progress on the world map as the rules of other families read it: whether a
// region is fully explored, and whether a requirement list (`ConditionString`) is met by what
// the role owns and has done.
#include <cstdint>
#include <string_view>

namespace hm::realm {

struct CommandContext;

// Every stage of every dungeon of the region passed; a region never entered is not explored.
bool regionExplored(CommandContext& context, int64_t catalog);
// Codes: 1 owns an item, 2 owns a hero, 3 team level, 4 region explored, 5 a dungeon point
// won with a star, 6 a map point opened. The empty list is met.
bool conditionMet(CommandContext& context, std::string_view condition);

}  // namespace hm::realm
