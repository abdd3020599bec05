#pragma once
// What a hint must leave readable on the screen it is shown over, and the place it takes
// there. A screen whose controls crowd its finger names them; the bubble then leaves its
// usual place over the ring for the nearest place that covers none of them.
//
//   HintRoom room{.keep = {lineUp, picture}, .rather = {sweepButton}};
//   Vec2 corner = room.placeFor(bubble, spot, screen);
#include <vector>

#include "engine/Geometry.h"

namespace hm {

class Value;

struct HintRoom {
  static constexpr float kRingHalf = 56;    // half the ring picture around the spot
  static constexpr float kFingerSize = 84;  // the finger hangs below and right of the spot

  std::vector<Rect> keep;    // never covered while any place leaves them all clear
  std::vector<Rect> rather;  // covered as few as can be, once `keep` is clear

  bool empty() const { return keep.empty() && rather.empty(); }
  // The lower left corner of the bubble nearest the spot (its middle nearest, on the right of
  // the spot where two are as near) that lies whole on the screen, clear of the ring and the
  // finger, covers none of `keep` and the fewest of `rather`; where no place leaves `keep`
  // clear, the one that covers the fewest of them.
  Vec2 placeFor(Size bubble, Vec2 spot, Size screen) const;

  // The rooms a hint's step carries: lists of [x, y, width, height] in screen points.
  static HintRoom read(const Value& keep, const Value& rather);
  static std::vector<Rect> readRects(const Value& list);
  static Value write(const std::vector<Rect>& rects);
};

}  // namespace hm
