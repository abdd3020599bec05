#pragma once
// A creature that stops the car at a random event point: who it is and the fight against it,
// which the region map enters when the realm has started it.
#include "app/views/map/MapEventDialog.h"

namespace hm {

class MapInfoView : public MapEventDialog {
 public:
  static constexpr const char* kClass = "MapInfoView";
  using MapEventDialog::update;
  void onCreate() override;

 protected:
  void fill() override;
  void listenTo(const std::shared_ptr<MapProxy>& proxy) override;
};

}  // namespace hm
