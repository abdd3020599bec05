#pragma once
// A challenger met on the road: the enemy, its level, line and loot, and three difficulties
// with their bonuses; the region map enters the fight the realm starts for the choice.
#include "app/views/map/MapEventDialog.h"

namespace hm {

class MapNpcView : public MapEventDialog {
 public:
  static constexpr const char* kClass = "MapNpcView";
  using MapEventDialog::update;
  void onCreate() override;

 protected:
  void fill() override;
  void listenTo(const std::shared_ptr<MapProxy>& proxy) override;

 private:
  void challenge(int sort);
};

}  // namespace hm
