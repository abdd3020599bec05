/*
 * Resolves placement rules into an anchor position and an unscaled size, treating the two axes
 * alike through placeAxis(). It keeps no state; whatever no rule covers passes through unchanged.
 */
#include "engine/ui/LayoutParams.h"

#include <algorithm>
#include <cmath>

namespace hm {
namespace {

struct Axis {
  std::optional<float> low, high, center, percent, sizePercent;
};

// One axis: returns the new position of the anchor point and the new extent.
std::pair<float, float> placeAxis(const Axis& rule, float parent, float position, float extent,
                                  float anchor, float scale) {
  // A mirrored widget extends the other way from its anchor.
  if (scale < 0) anchor = 1 - anchor;
  // Zero scale counts as 1, which avoids dividing by zero.
  scale = std::fabs(scale) > 0 ? std::fabs(scale) : 1;
  // Both edges outrank a size fraction. Parent 400, edges 20 and 30, scale 2: extent 175, drawn
  // 350.
  if (rule.low && rule.high) {
    extent = std::max(0.f, (parent - *rule.low - *rule.high) / scale);
  } else if (rule.sizePercent) {
    extent = std::max(0.f, parent * *rule.sizePercent / scale);
  }
  const float drawn = extent * scale;
  if (rule.low) {
    position = *rule.low + anchor * drawn;
  } else if (rule.high) {
    // Parent 400, distance 20, drawn 100, anchor 0.5: position 330, far edge 380.
    position = parent - *rule.high - (1 - anchor) * drawn;
  } else if (rule.center) {
    position = parent / 2 + *rule.center + (anchor - 0.5f) * drawn;
  } else if (rule.percent) {
    // The anchor point itself lands here, so the extent plays no part.
    position = parent * *rule.percent;
  }
  return {position, extent};
}

}  // namespace

Placement placeInParent(const LayoutParams& params, Size parent, Vec2 position, Size size,
                        Vec2 anchor, Vec2 scale) {
  const Axis horizontal{params.left, params.right, params.centerX, params.xPercent,
                        params.widthPercent};
  // The vertical axis grows upwards, so bottom is the low edge.
  const Axis vertical{params.bottom, params.top, params.centerY, params.yPercent,
                      params.heightPercent};
  const auto [x, width] =
      placeAxis(horizontal, parent.width, position.x, size.width, anchor.x, scale.x);
  const auto [y, height] =
      placeAxis(vertical, parent.height, position.y, size.height, anchor.y, scale.y);
  return {{x, y}, {width, height}};
}

}  // namespace hm
