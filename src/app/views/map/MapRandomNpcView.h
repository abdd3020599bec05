#pragma once
// A wandering fighter met on the road: three of its heroes, what beating it pays (all of the
// goods, or one piece of equipment of those shown), the line-up button and the challenge,
// which the realm fights and the battle scene replays.
#include "app/views/map/MapEventDialog.h"
#include "engine/Geometry.h"

namespace hm {

class SkeletonNode;

class MapRandomNpcView : public MapEventDialog {
 public:
  static constexpr const char* kClass = "MapRandomNpcView";
  static constexpr float kLootGap = 25;
  using MapEventDialog::update;
  void onCreate() override;

  // Where the i-th loot icon (from 1) stands: two columns, rows going down.
  static Vec2 lootPlace(int i, Size icon);
  // Stands a hero's figure in its card (the figure's parent), playing its stand clip, mirrored
  // to face the player: as large as its rig's scale, or smaller so that all it draws while it
  // stands (the reach of horns and weapons too) stays within the card, centred on what it
  // draws, its lowest point on the card's floor.
  static void standInCard(SkeletonNode& figure);

 protected:
  void fill() override;
  void listenTo(const std::shared_ptr<MapProxy>& proxy) override;
};

}  // namespace hm
