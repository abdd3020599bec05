#pragma once
// A wandering fighter met on the road: three of its heroes, what beating it pays (all of the
// goods, or one piece of equipment of those shown), the line-up button and the challenge,
// which the realm fights and the battle scene replays.
#include "app/views/map/MapEventDialog.h"

namespace hm {

class MapRandomNpcView : public MapEventDialog {
 public:
  static constexpr const char* kClass = "MapRandomNpcView";
  static constexpr float kLootGap = 25;
  using MapEventDialog::update;
  void onCreate() override;

  // Where the i-th loot icon (from 1) stands: two columns, rows going down.
  static Vec2 lootPlace(int i, Size icon);

 protected:
  void fill() override;
  void listenTo(const std::shared_ptr<MapProxy>& proxy) override;
};

}  // namespace hm
