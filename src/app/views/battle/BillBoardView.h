#pragma once
// A developer test of a perspective camera: the castle's pictures stand as flat boards facing
// the camera at different depths, and a one-finger drag moves the camera over the ground
// plane, the near boards sliding faster than the far ones.
#include <optional>
#include <vector>

#include "app/frame/ViewBase.h"

namespace hm {

class Sprite;

struct Vec3 {
  double x = 0, y = 0, z = 0;
};

class BillBoardView : public ViewBase {
 public:
  static constexpr const char* kClass = "BillBoardView";

  // The camera: 60 degrees of view, from just in front of the eye to 1000 deep.
  static constexpr double kFieldOfView = 60;
  static constexpr double kNear = 0.1;  // a near plane at 0 projects nothing sensibly
  static constexpr double kFar = 1000;

  void onCreate() override;

  const Vec3& cameraPosition() const { return camera_; }
  // A drag by (dx, dy) screen points, as `previous - current`, moves the camera forward and
  // sideways in the ground plane; its height never changes.
  void drag(double dx, double dy);
  // Where a point stands on the screen and how large a board there is drawn; nothing for a
  // point outside the near and far planes.
  struct Projection {
    Vec2 screen;
    double scale = 0;
  };
  std::optional<Projection> project(const Vec3& point) const;

 private:
  struct Board {
    Sprite* sprite;
    Vec3 position;
  };
  void place();

  Vec3 camera_;
  Vec3 target_{0, 0, 100};
  Node* layer_ = nullptr;
  std::vector<Board> boards_;
};

}  // namespace hm
