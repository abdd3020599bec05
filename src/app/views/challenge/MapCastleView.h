#pragma once
// The castle of a region, as the region map shows it when the player steps on it: who holds
// it and for how long yet, the reward it pays and the payouts it holds, what an attack
// line-up must meet, and the buttons that attack it (through the castle troop picker) or, on
// the player's own castle, leave it. Closing hands the castle back to the region's progress,
// from which the region map redraws its marker.
#include <cstdint>
#include <memory>
#include <string>

#include "app/frame/ViewBase.h"

namespace hm {

class MapProxy;

class MapCastleView : public ViewBase {
 public:
  static constexpr const char* kClass = "MapCastleView";

  struct Params {
    Value obj;  // the "castle.castle_info" retval; its `info` is the castle
    std::shared_ptr<MapProxy> proxy;
    int64_t catalog = 0;  // the region
  };

  void onCreate() override;
  // Opened by name: {obj, catalog}; the screen then sends through a service of its own.
  void update(const Value& data) override;
  void update(const Params& params);

  const Value& castle() const { return castle_; }
  // The castle picker calls it with the chosen line-up.
  void save(const std::string& troop, const Value& castle);

 private:
  void showCastle();
  void drawClock();
  void openPicker();
  void leave();
  void closeToRegion();
  bool mine() const;

  std::shared_ptr<MapProxy> proxy_;
  Value castle_ = Value::record();
  int64_t catalog_ = 0;
  bool ticking_ = false;
};

}  // namespace hm
