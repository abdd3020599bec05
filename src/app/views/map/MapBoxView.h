#pragma once
// A treasure box found at a random event point: one tap opens it with the realm, the box
// bursts, and the gains follow in the reward popup.
#include "app/views/map/MapEventDialog.h"

namespace hm {

class MapBoxView : public MapEventDialog {
 public:
  static constexpr const char* kClass = "MapBoxView";
  using MapEventDialog::update;
  void onCreate() override;

 protected:
  void fill() override;
  void listenTo(const std::shared_ptr<MapProxy>& proxy) override;
};

}  // namespace hm
