/*
 * Reads colours from hex text and compares two colours by lightness, keeping no state between
 * calls.
 */
#include "engine/Geometry.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace hm {

double contrastRatio(Color a, Color b) {
  const auto luminance = [](Color c) {
    const auto channel = [](uint8_t value) {
      const double v = value / 255.0;
      return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    // The weights sum to 1, so white gives 1 and black 0, and the ratio tops out at 1.05 / 0.05 =
    // 21. Alpha plays no part.
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
  };
  const double la = luminance(a);
  const double lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Color Color::fromHex(const char* hex) {
  if (!hex || hex[0] != '#') return white();
  const size_t length = std::strlen(hex);
  if (length != 7 && length != 9) return white();
  auto nibble = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  uint8_t parts[4] = {255, 255, 255, 255};
  // "#ff8000" has 7 characters, so three pairs are read and alpha stays 255; one bad digit turns
  // the whole colour white.
  for (size_t i = 0; i < (length - 1) / 2; ++i) {
    const int hi = nibble(hex[1 + i * 2]);
    const int lo = nibble(hex[2 + i * 2]);
    if (hi < 0 || lo < 0) return white();
    parts[i] = static_cast<uint8_t>(hi * 16 + lo);
  }
  return {parts[0], parts[1], parts[2], parts[3]};
}

}  // namespace hm
