#pragma once
// The tower: a strip of floors around the next one (sliding on after a won climb), the next
// floor's defenders and loot, the front line of line-up 1, and the climb itself, a fight the
// realm decides and the battle replays; the tower opens again when the replay is over.
#include <memory>
#include <string>
#include <vector>

#include "app/frame/ViewBase.h"
#include "engine/Geometry.h"

namespace hm {

class SkeletonNode;
class TowerProxy;
class TroopProxy;

class TowerView : public ViewBase {
 public:
  static constexpr const char* kClass = "TowerView";
  static constexpr int kStripItems = 6;
  static constexpr int kLineUp = 1;

  void onCreate() override;
  // Nothing, or {`win`} when the tower opens again after a climb.
  void update(const Value& data) override;

  // The floors the strip shows, item by item (0 for an empty item), and the item selected.
  struct Strip {
    std::vector<int64_t> floors;
    int selected = 1;
    bool cleared = false;  // item 1 is the floor just cleared
  };
  static Strip stripFor(int64_t cleared, bool wonJustNow);
  // The part of the stage (in its parent's points) where one side's figures stand: its half,
  // clear of the middle and of the stage's edge.
  static Rect sideRoom(const Rect& stage, bool enemy);

 private:
  void drawStrip();
  void showTroop();
  void showFloor(const Value& retval);
  void showFigure(Widget& panel, int heroId, bool mirrored);
  void fitFigure(Widget& panel, SkeletonNode& figure, bool mirrored);

  std::shared_ptr<TowerProxy> tower_;
  std::shared_ptr<TroopProxy> troop_;
  Value data_;
  Value windowList_ = Value::list();
};

}  // namespace hm
