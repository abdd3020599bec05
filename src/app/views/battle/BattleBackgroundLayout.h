#pragma once
// A battle backdrop as data: parallax layers of tiled pictures, drawn back to front, and an
// optional ground line for the units' feet. Twelve of them exist, one file each under
// "layouts/battle/maps/"; `MapLoader` finds one by name from a fixed list, so a name from the
// server can only pick one of those twelve.
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"
#include "base/Value.h"
#include "battle/BattleConfig.h"
#include "engine/Geometry.h"

namespace hm {

class SearchPaths;

// One picture of a layer's copy, placed by its anchor at (x, y) inside the copy.
struct BackgroundPiece {
  std::string file;
  float x = 0;
  float y = 0;
  Vec2 anchor;
};

struct BackgroundLayer {
  std::string name;
  double ratio = 1;  // points the layer moves per point of camera step
  double scale = 1;  // the layer's scale on screens narrower than 3:2
  double width = 0;  // one copy; copies stand side by side
  int zorder = 0;    // 10: in front of the units
  bool moveSelf = false;
  std::vector<BackgroundPiece> pieces;

  bool inFront() const { return zorder == kFrontOrder; }
  static constexpr int kFrontOrder = 10;
};

struct BattleBackgroundLayout {
  std::string name;
  std::vector<BackgroundLayer> layers;
  std::vector<GroundPoint> ground;  // empty: the flat line
  bool hasRoad = false;             // no layout has a road layer of its own
  BackgroundLayer road;

  // The layout's line, or the flat line (0, 0) to (1920, 0).
  std::vector<GroundPoint> groundLine() const;
  // Every picture the layout shows, once each.
  std::vector<std::string> pictures() const;

  static Result<BattleBackgroundLayout> fromValue(const Value& value, std::string_view name);
};

class MapLoader {
 public:
  // The twelve backdrops.
  static const std::vector<std::string_view>& names();
  // "map_" and a background number of a fight's record; nothing but one of the twelve.
  static std::string nameOfBackground(const Value& background);
  // The layout of that name; an error for any name outside the list, or an unreadable file.
  static Result<BattleBackgroundLayout> load(std::string_view name, const SearchPaths& paths);
  static std::string fileOf(std::string_view name);
};

}  // namespace hm
