#pragma once
// A mine met on the road or standing at a point: its possible yield, the price of a cut,
// and three cuts, each dearer and richer; the chosen cut is the realm's to pay.
#include "app/views/map/MapEventDialog.h"

namespace hm {

class MapStoneView : public MapEventDialog {
 public:
  static constexpr const char* kClass = "MapStoneView";
  using MapEventDialog::update;
  void onCreate() override;

 protected:
  void fill() override;
  void listenTo(const std::shared_ptr<MapProxy>& proxy) override;

 private:
  void cut(int sort);
};

}  // namespace hm
