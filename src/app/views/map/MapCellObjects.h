#pragma once
// What stands on the cells of a region map: each point's own picture or figure, the markers
// that tell what it offers (a fight, stars won, a trader, the way on, a word to hear, a hero
// to recruit, the beginner's ring), the banner of the player holding a castle or challenge
// ground, the speech bubbles of talking villagers and the animals that live on the map.
// The region map scene draws them while it joins its points with the player's progress.
#include <memory>
#include <string>
#include <vector>

#include "app/views/map/MapGrid.h"
#include "engine/Geometry.h"

namespace hm {

class MapItemData;
class MapView;
class Node;
class RegionMap;
class SkeletonNode;
class Text;
struct MapPoint;
struct MapRandomRow;
struct PlacedObject;

class MapCellObjects {
 public:
  static constexpr const char* kStarMarker = "map/markers/star";
  static constexpr float kMarkerScale = 0.66f;
  static constexpr float kFigureScale = 0.4f;
  // The name of a villager's speech bubble (and of the mark over one with a story to tell),
  // for a dialog over the map that lifts the bubbles above itself.
  static constexpr const char* kBubbleName = "npcBubble";

  MapCellObjects(MapView& scene, RegionMap& map);
  ~MapCellObjects();

  // Draws a point of the region by its type and state.
  void draw(const MapPoint& point, const MapItemData& entry);
  // An animal of the map, idling on its cell.
  void drawEgg(const PlacedObject& object);
  // A beginner's hint, shown while the car stands in its range.
  void addNovice(const PlacedObject& object);
  // Shows the hints whose range holds the car (region 1, below team level 5).
  void updateNovice(GridPos car);
  // The holder's banner over the region's castle and challenge ground, drawn again after a
  // dialog may have changed the holder.
  void drawHolders();
  // The stars marker of a dungeon's cell, if it has one.
  SkeletonNode* starMarker(GridPos cell) const;
  // A won star springs over the dungeon's stars marker, which then shows again.
  void playStarGain(GridPos cell, int stars);

  // Whether a beginner's hint shows from a cell: its `pos` holds "a b,c d" and the cell lies
  // in columns b to a and rows d to c.
  static bool inNoviceRange(const std::string& pos, GridPos cell);
  // Narrows a wrapped text to the least width that keeps its number of lines up to `widest`,
  // so a bubble's lines come out even instead of leaving one word alone on the last.
  static void balanceLines(Text& words, float widest);
  // A bubble by the edge of the screen slides into it, its tail staying over the villager;
  // false when even then part of it stands past an edge, the top and bottom ones too (the
  // villager is too far out to be heard, and a bubble cut by the edge is not shown).
  static bool keepOnScreen(Node& frame, Node& words);

 private:
  Node* marker(GridPos cell, const std::string& rig, const std::string& clip, float up,
               float scale = kMarkerScale);
  void figure(const MapPoint& point, int heroId, bool bubbles);
  void eventFigure(const MapPoint& point, const MapRandomRow* event);
  void pictureOf(const MapPoint& point, const char* picture);
  void startBubbles(GridPos cell, int npcId);
  bool inTheWay(const Rect& bubble) const;
  void holder(GridPos cell, bool castle);

  MapView& scene_;
  RegionMap& map_;
  std::vector<GridPos> holders_;                         // castle and challenge grounds
  std::vector<std::pair<GridPos, std::string>> novice_;  // hint cells and their ranges
};

}  // namespace hm
