/*
 * Works out the slide that frames the units and approaches it in limited steps, remembering which
 * units have entered.
 */
#include "app/views/battle/BattleFraming.h"

#include <algorithm>

namespace hm {

float BattleFraming::wanted(float left, float right, float width) {
  const float margin = kHalfWidth + kEdge;
  const float leastSlide = margin - left;          // the left figure just inside
  const float mostSlide = width - margin - right;  // the right figure just inside
  // Must come before the clamp, which needs ordered bounds. At width 960, a span from 20 to 500
  // gives bounds 50 and 390, so the slide is 50.
  if (leastSlide > mostSlide) return (leastSlide + mostSlide) / 2;
  return std::clamp(0.f, leastSlide, mostSlide);
}

float BattleFraming::follow(float target) {
  const float moved = std::clamp(target - offset_, -kStep, kStep);
  offset_ += moved;
  return moved;
}

bool BattleFraming::framed(const BattleUnitBase& unit, float x, float width) {
  if (entered_.contains(&unit)) return true;
  if (x < 0 || x > width) return false;
  entered_.insert(&unit);
  return true;
}

}  // namespace hm
