#include "app/views/battle/NumberSpots.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace hm {

namespace {

constexpr int kRisesUp = 4;      // spots tried above the wanted one before moving aside
constexpr float kGap = 2;        // points between two numbers
constexpr float kAside = 0.75f;  // of a number's width, for each step aside

Rect boxAt(Vec2 at, Size size) {
  const float width = size.width * NumberSpots::kPopScale;
  return {at.x - width / 2, at.y, width, size.height};
}

// The middle x that keeps a box of `width` inside the span; its middle when it is narrower.
float inside(float x, float width, const NumberSpots::Span& within) {
  const float least = within.left + width / 2;
  const float most = within.right - width / 2;
  if (least > most) return (within.left + within.right) / 2;
  return std::clamp(x, least, most);
}

}  // namespace

size_t NumberSpots::shown() {
  std::erase_if(shown_, [](const Shown& number) { return !number.node; });
  return shown_.size();
}

bool NumberSpots::clear(const Rect& box, float& above) const {
  bool free = true;
  for (const Shown& number : shown_) {
    if (!number.node) continue;
    const Rect other = boxAt(number.node->position(), number.size);
    if (!box.intersects(other)) continue;
    free = false;
    above = std::max(above, other.top() + kGap);
  }
  return free;
}

Vec2 NumberSpots::place(Vec2 wanted, Size size, Span within) {
  const float width = size.width * kPopScale;
  wanted.x = inside(wanted.x, width, within);
  if (shown() == 0) return wanted;
  // Straight up first, then alternately right and left of the wanted column.
  for (int aside = 0; aside < 2 * kRisesUp; ++aside) {
    const int ring = (aside + 1) / 2;  // 0, 1, 1, 2, 2, ...
    const float step = static_cast<float>(ring) * width * kAside;
    Vec2 at{inside(wanted.x + (aside % 2 == 1 ? step : -step), width, within), wanted.y};
    for (int rise = 0; rise <= kRisesUp; ++rise) {
      float above = at.y;
      if (clear(boxAt(at, size), above)) return at;
      at.y = above;
    }
  }
  return wanted;  // a crowd too thick to avoid: the newest shows on top
}

void NumberSpots::placed(Node& number, Size size) {
  shown_.push_back({WeakNode<Node>(&number), size});
}

}  // namespace hm
