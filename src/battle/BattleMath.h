#pragma once
// Rounding for the battle's formulas. The formulas multiply before they divide, so their exact
// results are whole where the data says so; these helpers keep a last-bit error of the doubles
// from turning 110 into 111 (ceil) or 114.999... into 114 (floor).
#include <algorithm>
#include <cmath>

namespace hm {

inline double roundingSlack(double x) {
  return 1e-9 * std::max(1.0, std::abs(x));
}
inline double ceilExact(double x) {
  return std::ceil(x - roundingSlack(x));
}
inline double floorExact(double x) {
  return std::floor(x + roundingSlack(x));
}
// A frame value f of the data reached at cast frame ceil(f / r).
inline int scaledFrame(double f, double ratio) {
  return ratio > 0 ? static_cast<int>(ceilExact(f / ratio)) : static_cast<int>(f);
}

}  // namespace hm
