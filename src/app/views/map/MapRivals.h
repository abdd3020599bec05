#pragma once
// Other players' cars on a region map: the list the realm gives once per visit from the
// world overview (a return from a battle shows the same players), each car placed on a free
// starting cell of the region (its random event points, its challenge map and castle) and
// wandering from there; a tap on one asks for a duel with that player.
#include <memory>
#include <vector>

#include "app/views/map/MapGrid.h"
#include "base/Value.h"

namespace hm {

class MapCarSprite;
class Random;
class MapProxy;
class MapView;

class MapRivals {
 public:
  MapRivals(MapView& scene, std::shared_ptr<MapProxy> proxy);

  // Places the kept list, or asks the realm for one first.
  void start();
  // The car standing on a tapped cell, in placement order.
  MapCarSprite* carOn(GridPos cell) const;
  void pause();
  void resume();
  const std::vector<MapCarSprite*>& cars() const { return cars_; }

  // Lifts the plates of cars standing side by side (the player's own among them, which stays
  // put) one over the other, so that no name lies over another; done every frame.
  void keepPlatesApart();

  // Draws a starting cell for each entry while at least two are free; a list of exactly
  // one free cell gives it to the first entry. Returns, per entry, its cell's index into
  // `free` as drawn, or -1.
  static std::vector<int> draw(size_t entries, std::vector<GridPos>& free, Random& random);

 private:
  void place(const Value& list);
  std::vector<GridPos> startingCells() const;

  MapView& scene_;
  std::shared_ptr<MapProxy> proxy_;
  std::vector<MapCarSprite*> cars_;
};

}  // namespace hm
