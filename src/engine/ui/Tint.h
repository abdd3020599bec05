#pragma once
// Colours multiplied channel by channel: a widget's own colour under the tint and opacity
// that cascade from its parents.
#include <cstdint>

#include "engine/Geometry.h"

namespace hm {

constexpr Color modulate(Color a, Color b) {
  return {static_cast<uint8_t>(a.r * b.r / 255), static_cast<uint8_t>(a.g * b.g / 255),
          static_cast<uint8_t>(a.b * b.b / 255), static_cast<uint8_t>(a.a * b.a / 255)};
}

}  // namespace hm
