#pragma once
// A gold dig: a free dig and two paid ones; the realm decides what the dig finds, and a dig
// that finds nothing ends with a tip instead of the reward popup.
#include "app/views/map/MapEventDialog.h"

namespace hm {

class MapGoldView : public MapEventDialog {
 public:
  static constexpr const char* kClass = "MapGoldView";
  using MapEventDialog::update;
  void onCreate() override;

 protected:
  void fill() override;
  void listenTo(const std::shared_ptr<MapProxy>& proxy) override;

 private:
  void dig(int sort);
};

}  // namespace hm
