#pragma once
// The boss lair, a developer scene: the reduced walker on the lair's tile map under the top
// bar. The car drives about the lair; its door leads back to the hub with the world overview
// open, as the top bar's close does; the boss waits on its dais and starts nothing yet.
// Nothing in play opens it: `./run scene BossMapView`.
#include <memory>

#include "app/frame/ViewBase.h"

namespace hm {

class MapProxy;
class MapViewBasic;

class BossMapView : public ViewBase {
 public:
  static constexpr const char* kClass = "BossMapView";
  static constexpr int kCatalog = 1;

  void onCreate() override;
  void update(const Value& data) override;

  MapViewBasic* walker() const { return walker_; }
  // The host's answer to what the walker reached: the door leads back; anything else, the
  // boss among them, does nothing.
  void executionFun(const Value& item);
  // Into the hub, which opens the world overview again.
  void leave();

 private:
  void build();

  std::shared_ptr<MapProxy> proxy_;
  MapViewBasic* walker_ = nullptr;
  Value data_;
};

}  // namespace hm
