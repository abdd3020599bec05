#pragma once
// How far the scene slides the road beyond the fight's own camera, so that every unit standing
// in its place shows whole. The fight's camera keeps the middle between the two leading units
// at the middle of a 960-point road; at 960 points of window that leaves a ranged hero at the
// back of the line half past the left edge, while the right of the window stands empty. The
// slide is the scene's alone: the fight never reads it, so a recorded fight plays the same.
#include <unordered_set>

namespace hm {

class BattleUnitBase;

class BattleFraming {
 public:
  static constexpr float kHalfWidth = 64;  // a figure's half width on the road, weapon included
  static constexpr float kEdge = 6;        // points kept clear of the window's edges
  static constexpr float kStep = 12;       // the slide moves at most this far a frame

  // The slide that brings the span [left, right] (window x of the standing units' middles)
  // inside a window `width` wide with the figures' half widths: 0 when it already is; the
  // span centred when it is too wide to fit.
  static float wanted(float left, float right, float width);
  // Moves the slide toward `target` by at most a step; the distance moved this frame.
  float follow(float target);
  // Whether a unit at window x is framed: once its middle has been inside the window, it is.
  // A unit walking in from beyond an edge is not pulled in before it gets there.
  bool framed(const BattleUnitBase& unit, float x, float width);
  float offset() const { return offset_; }

 private:
  float offset_ = 0;
  std::unordered_set<const BattleUnitBase*> entered_;  // compared, never read through
};

}  // namespace hm
