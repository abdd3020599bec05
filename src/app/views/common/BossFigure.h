#pragma once
// A boss standing on its screen's stage as a rig: idle while it has health, falling once when
// it has none and staying down. The still picture beside it stands in only where the rig
// cannot be read, greyed once the boss is down.
#include <string_view>

#include "engine/Geometry.h"

namespace hm {

class ImageView;
class SkeletonNode;
class Widget;

class BossFigure {
 public:
  // Stands `rig` on `stage` with its feet at `feet` (the stage's points), drawn `scale` times
  // its size; a negative x scale mirrors it. The node is named "figure".
  void stand(Widget& stage, ImageView& still, std::string_view rig, Vec2 feet, Vec2 scale);
  bool standing() const { return node_ != nullptr; }

  // Plays the boss's state: "stand" looping, or "die" once from the setup pose.
  void show(bool fallen);

 private:
  SkeletonNode* node_ = nullptr;
  ImageView* still_ = nullptr;
};

}  // namespace hm
