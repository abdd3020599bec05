/*
 * Searches a grid of positions around a spot for the best corner of a hint bubble, and converts
 * the rectangles to avoid to and from script values. Candidates off the screen or touching the
 * ring or finger are dropped; the rest compete on a cost whose first and smallest value wins.
 */
#include "app/views/guide/HintRoom.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "base/Value.h"

namespace hm {

namespace {

constexpr float kMargin = 8;  // kept between the bubble and the screen's edge
constexpr float kStep = 8;    // the places looked at lie this far apart

int covered(const std::vector<Rect>& rects, const Rect& place) {
  return static_cast<int>(std::count_if(rects.begin(), rects.end(),
                                        [&place](const Rect& r) { return r.intersects(place); }));
}

}  // namespace

Vec2 HintRoom::placeFor(Size bubble, Vec2 spot, Size screen) const {
  const Rect ring{spot.x - kRingHalf, spot.y - kRingHalf, 2 * kRingHalf, 2 * kRingHalf};
  // Heights grow upwards, so the finger's box starts its own size below the spot.
  const Rect finger{spot.x, spot.y - kFingerSize, kFingerSize, kFingerSize};
  const float lowest = kMargin, highest = screen.height - kMargin - bubble.height;
  const float leftmost = kMargin, rightmost = screen.width - kMargin - bubble.width;
  // Looked at outwards from the spot, the right side first, so the first of two places as
  // near is the one to the right.
  const auto offsets = [](float span) {
    // A span of 20 gives 0, 8, -8, 16, -16.
    std::vector<float> out{0};
    const int steps = static_cast<int>(span / kStep);
    for (int i = 1; i <= steps; ++i) {
      out.push_back(static_cast<float>(i) * kStep);
      out.push_back(-static_cast<float>(i) * kStep);
    }
    return out;
  };
  const std::vector<float> around = offsets(std::max(screen.width, screen.height));
  std::tuple<int, int, float> best{1 << 30, 1 << 30, 0};
  // The answer if no candidate passes: centred above the ring and pushed onto the screen, so it
  // may overlap the ring. The inner max keeps the clamp's bounds in order when the bubble is
  // larger than the screen.
  Vec2 corner{std::clamp(spot.x - bubble.width / 2, leftmost, std::max(leftmost, rightmost)),
              std::clamp(spot.y + kRingHalf + kMargin, lowest, std::max(lowest, highest))};
  for (float dy : around) {
    const float y = spot.y - bubble.height / 2 + dy;
    if (y < lowest || y > highest) continue;
    for (float dx : around) {
      const float x = spot.x - bubble.width / 2 + dx;
      if (x < leftmost || x > rightmost) continue;
      const Rect place{x, y, bubble.width, bubble.height};
      if (place.intersects(ring) || place.intersects(finger)) continue;
      // Tuples compare left to right: covering none of `keep` and three of `rather` beats covering
      // one and none. Distance decides only between equal counts.
      const std::tuple<int, int, float> cost{covered(keep, place), covered(rather, place),
                                             std::hypot(dx, dy)};
      // Strictly less, so on a full tie the place looked at first stays.
      if (cost < best) {
        best = cost;
        corner = {x, y};
      }
    }
  }
  return corner;
}

std::vector<Rect> HintRoom::readRects(const Value& list) {
  std::vector<Rect> out;
  for (const Value& r : list.items()) {
    // An entry with fewer than four numbers is skipped, so the result can be shorter than the
    // list.
    if (r.size() < 4) continue;
    out.push_back({static_cast<float>(r[0].number()), static_cast<float>(r[1].number()),
                   static_cast<float>(r[2].number()), static_cast<float>(r[3].number())});
  }
  return out;
}

HintRoom HintRoom::read(const Value& keep, const Value& rather) {
  return {readRects(keep), readRects(rather)};
}

// Writes the same x, y, width, height order that `readRects` expects.
Value HintRoom::write(const std::vector<Rect>& rects) {
  Value out = Value::list();
  for (const Rect& r : rects) {
    out.push(Value::list({static_cast<double>(r.x), static_cast<double>(r.y),
                          static_cast<double>(r.width), static_cast<double>(r.height)}));
  }
  return out;
}

}  // namespace hm
