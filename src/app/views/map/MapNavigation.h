#pragma once
// The navigation panel of a region map: it names the next unfinished point of the region's
// guide order (a dungeon without a star, a character not yet met, a recruit not yet won), and
// a tap on it takes the car straight there and opens what the point offers; once every point
// is done it leads into the next region.
#include <optional>

namespace hm {

class MapPointActions;
class MapView;
struct MapPoint;

class MapNavigation {
 public:
  MapNavigation(MapView& scene, MapPointActions& actions) : scene_(scene), actions_(actions) {}

  std::optional<MapPoint> navigationTarget() const;
  // Names the target on the panel.
  void updateNavigation();
  // A tap on the panel.
  void followNavigation();

 private:
  MapView& scene_;
  MapPointActions& actions_;
};

}  // namespace hm
