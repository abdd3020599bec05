#pragma once
// The car of one car level as it drives on a region map and stands on the car screen: the
// rig named after the level's `icon`, idling on its springs ("stand") or bouncing along the
// road ("run"). A car is seen from its side, facing right; a negative x scale turns it.
#include <memory>
#include <string>
#include <string_view>

namespace hm {

class SkeletonNode;

class MapCarFigure {
 public:
  static constexpr const char* kStand = "stand";
  static constexpr const char* kRun = "run";

  // The rig of a car look: "map/player/<icon>/carleft".
  static std::string rigOf(std::string_view icon);
  // The figure of a car look, idling; a look without a rig falls back to the first car's.
  static std::unique_ptr<SkeletonNode> make(std::string_view icon, float scale = 1);
};

}  // namespace hm
