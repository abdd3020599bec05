#pragma once
// Where a widget stands inside its parent, said the way a designer says it: "20 points from
// the right edge", "centred, 30 below the middle", "the full width less 40". Each axis takes
// one rule for its position and optionally one for its size; what is not given stays as set.
// The rules are applied again whenever the parent's size or the visible area changes, and
// when the widget enters the tree: code that places a widget itself clears its rules.
#include <optional>

#include "engine/Geometry.h"

namespace hm {

struct LayoutParams {
  // Distances of the widget's edges from the parent's edges, in points. Both edges of an
  // axis given: the widget stretches between them.
  std::optional<float> left, right, top, bottom;
  // Offset of the widget's centre from the parent's centre.
  std::optional<float> centerX, centerY;
  // The anchor point at a fraction of the parent's size (0.5 is the middle).
  std::optional<float> xPercent, yPercent;
  // Size as a fraction of the parent's (1 is the full width or height).
  std::optional<float> widthPercent, heightPercent;

  bool empty() const {
    return !left && !right && !top && !bottom && !centerX && !centerY && !xPercent && !yPercent &&
           !widthPercent && !heightPercent;
  }
};

struct Placement {
  Vec2 position;
  Size size;
};

// The position (of the anchor point) and size a widget takes inside a parent of `parent`
// size, starting from where it stands now. `scale` is the widget's own scale.
Placement placeInParent(const LayoutParams& params, Size parent, Vec2 position, Size size,
                        Vec2 anchor, Vec2 scale);

}  // namespace hm
