#pragma once
// The treasure hunt of a region map: the realm keeps one hidden chest per region, whose cell
// the client draws the first time the player digs there (a reachable cell away from the
// bottom corners, where the controls stand); each dig sends the car's cell, and the reply
// opens the dig dialog, which finds the chest or tells how far it is.
#include <memory>
#include <optional>

#include "app/views/map/MapGrid.h"

namespace hm {

class MapProxy;
class MapView;

class MapTreasureHunt {
 public:
  // Cells of the bottom rows near either corner are never drawn.
  static constexpr int kCornerRows = 2;
  static constexpr int kLeftCorner = 9;
  static constexpr int kRightCorner = 9;

  MapTreasureHunt(MapView& scene, std::shared_ptr<MapProxy> proxy);

  // A tap on the treasure button.
  void dig();
  // Whether a cell may hold the treasure: not in the bottom rows near either corner.
  static bool allowed(GridPos cell, int width, int height);

 private:
  std::optional<GridPos> drawTarget();
  void dug(const Value& reply);

  MapView& scene_;
  std::shared_ptr<MapProxy> proxy_;
  std::optional<GridPos> drawn_;  // the target sent with the last dig, until its reply
};

}  // namespace hm
