#include "engine/skeleton/Curve.h"

#include <algorithm>
#include <cmath>

namespace hm {
namespace {

float bezierAt(float t, float p1, float p2) {
  const float u = 1 - t;
  return 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t;
}

float bezierSlope(float t, float p1, float p2) {
  const float u = 1 - t;
  return 3 * u * u * p1 + 6 * u * t * (p2 - p1) + 3 * t * t * (1 - p2);
}

}  // namespace

float shortestTurn(float from, float to) {
  float delta = std::fmod(to - from, 360.0f);
  if (delta > 180) delta -= 360;
  if (delta < -180) delta += 360;
  return delta;
}

float Curve::ease(float t) const {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (kind) {
    case Kind::Linear:
      return t;
    case Kind::Stepped:
      return t >= 1 ? 1.0f : 0.0f;
    case Kind::Bezier:
      break;
  }
  // Solve x(s) = t for the curve parameter s. Newton converges in a few steps on the curves
  // that tools produce; bisection takes over where the slope flattens.
  float s = t;
  for (int i = 0; i < 6; ++i) {
    const float error = bezierAt(s, x1, x2) - t;
    if (std::fabs(error) < 1e-5f) return bezierAt(s, y1, y2);
    const float slope = bezierSlope(s, x1, x2);
    if (std::fabs(slope) < 1e-4f) break;
    s = std::clamp(s - error / slope, 0.0f, 1.0f);
  }
  float low = 0, high = 1;
  s = t;
  for (int i = 0; i < 24; ++i) {
    const float x = bezierAt(s, x1, x2);
    if (std::fabs(x - t) < 1e-5f) break;
    (x < t ? low : high) = s;
    s = (low + high) / 2;
  }
  return bezierAt(s, y1, y2);
}

}  // namespace hm
