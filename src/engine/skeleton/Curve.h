#pragma once
// How a keyframe eases towards the next one: straight, held until the next key, or along a
// cubic Bézier whose end points are (0, 0) and (1, 1), as drawing tools describe motion.
namespace hm {

struct Curve {
  enum class Kind { Linear, Stepped, Bezier };

  Kind kind = Kind::Linear;
  // Bézier control points, x in [0, 1]; y may overshoot for anticipation and follow-through.
  float x1 = 0, y1 = 0, x2 = 1, y2 = 1;

  static Curve linear() { return {}; }
  static Curve stepped() { return {Kind::Stepped}; }
  static Curve bezier(float x1, float y1, float x2, float y2) {
    return {Kind::Bezier, x1, y1, x2, y2};
  }

  // The eased fraction for a linear fraction `t` in [0, 1] of the way between two keys.
  float ease(float t) const;
};

// Degrees to turn from one angle to another the nearest way round, so that a blend from 170°
// to -170° turns 20°, not 340°.
float shortestTurn(float from, float to);

}  // namespace hm
