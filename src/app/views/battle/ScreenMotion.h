#pragma once
// The shake, the zoom and the developer scenes' sway of the battlefield (the road with its
// backdrop), composed over the place the field rests at. Each is an offset or a scale of its
// own, and every frame of any of them places the field from its rest anew, so that none
// undoes another: a shake during a zoom, a zoom during a shake, a pause or a resized window
// meanwhile, and each still ends with the field where it began. The rest of a laid-out field
// is the place its layout gives it at scale 1, so that it follows the window.
#include <optional>
#include <vector>

#include "engine/Geometry.h"
#include "engine/ui/LayoutParams.h"
#include "tables/SkillSpecs.h"

namespace hm {

class Node;

class ScreenMotion {
 public:
  static constexpr float kZoomScale = 1.2f;
  static constexpr double kShakeMove = 0.03;  // seconds a push of the shake takes

  explicit ScreenMotion(Node& field) : field_(field) {}

  // Pushes the field to each offset in turn and back to none; nothing during a shake.
  bool shake(const std::vector<Vec2>& offsets);
  // Zooms the field to 1.2 about `focus`, a point in the field's parent, holds and zooms back,
  // in frames of 1/30 s; nothing during a zoom.
  bool zoom(Vec2 focus, const ZoomSpec& zoom);
  // An offset the owner sets as it likes (the sandbox's swing during a zoom).
  void setSway(Vec2 offset);
  bool shaking() const { return shaking_; }
  bool zooming() const { return zooming_; }
  // Where the field rests, in its parent, at scale 1 and none of the offsets.
  Vec2 rest() const;

 private:
  Placement restPlace() const;
  bool idle() const;
  void begin();
  void place();

  Node& field_;
  Vec2 shake_;
  Vec2 sway_;
  Vec2 focus_;
  float scale_ = 1;
  bool shaking_ = false;
  bool zooming_ = false;
  std::optional<Vec2> restOfPlainNode_;  // a field without a layout rests where it stood
};

}  // namespace hm
