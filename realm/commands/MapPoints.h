#pragma once
// What every map command reads of the role's regions: whether a region is held, a point with
// its saved state and its table row, the random event it holds, the level of the region's
// fights, and what a won stage pays. The map family's command files share it.
//
//   MapPoints points(context);
//   const auto at = points.requested("map_id");
//   if (!at || at->type != MapPoints::PrestigeNpc) return Outcome::refuse(Refusal::UnknownPoint);
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/Value.h"

namespace hm {
struct MapPointRow;
struct MapRandomRow;
}  // namespace hm

namespace hm::realm {

struct CommandContext;
class ResourceDelta;
enum class Refusal : int;

// A point of a held region with its saved state.
struct HeldPoint {
  int64_t catalog = 0;
  int64_t mapid = 0;
  int64_t type = 0;
  int64_t open = 0;
  std::string star;
  std::string data;
  const MapPointRow* row = nullptr;
};

class MapPoints {
 public:
  enum PointType : int64_t {
    Exit = 1,
    Dungeon = 3,
    RandomPoint = 4,
    BubbleNpc = 5,
    Castle = 8,
    PrestigeNpc = 10,
    StoryNpc = 11,
    Recruit = 12,
    Box = 99
  };
  // What a random event point holds (`type` of `basic_maps_random`).
  enum EventType : int64_t { EventBattle = 1, EventBox = 2, EventMine = 3, EventGold = 4 };
  static constexpr int64_t kGoldPerLevel = 150;

  explicit MapPoints(CommandContext& context) : context_(context) {}

  bool holds(int64_t catalog) const;
  std::optional<HeldPoint> point(int64_t catalog, int64_t mapid) const;
  // The point the request names by `catalog` and `idField`.
  std::optional<HeldPoint> requested(const char* idField = "mapid") const;
  void setOpen(const HeldPoint& at, int64_t open) const;
  void setData(const HeldPoint& at, std::string_view data) const;
  // The random event a point holds, of the point's own region.
  const MapRandomRow* eventOf(const HeldPoint& at) const;
  // The level of a region's fights: its first dungeon's.
  int regionLevel(int64_t catalog) const;
  // The backdrop of a region's fights away from its dungeons: its first dungeon's.
  int regionBackground(int64_t catalog) const;

  // What a won stage pays: its loot (entries named without a count bring one), gold, and team
  // and hero experience by its level.
  static Value stagePays(std::string_view shownLoot, int64_t level);
  std::optional<Refusal> spendActionPoints(int64_t points, ResourceDelta& delta) const;

 private:
  CommandContext& context_;
};

}  // namespace hm::realm
