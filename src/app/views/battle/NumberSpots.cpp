#include "app/views/battle/NumberSpots.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/scene/Node.h"

namespace hm {

namespace {

constexpr int kRisesUp = 4;         // spots tried above the wanted one before moving aside
constexpr float kGap = 2;           // points between two numbers
constexpr float kAside = 0.75f;     // of a number's width, for each step aside
constexpr float kAsideCost = 0.5f;  // a point aside weighs half a point up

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
    Rect other = boxAt(number.node->position(), number.size);
    other.height = std::max(other.height, number.top - other.y);
    if (!box.intersects(other)) continue;
    free = false;
    above = std::max(above, other.top() + kGap);
  }
  return free;
}

Vec2 NumberSpots::place(Vec2 wanted, Size size, Span within, float spread, float rise) {
  const float width = size.width * kPopScale;
  size.height += rise;  // the way up it will rise must be free too
  wanted.x = inside(wanted.x, width, within);
  if (shown() == 0) return wanted;
  const float step = width * kAside;
  const int rings =
      std::max(kRisesUp, step > 0 ? static_cast<int>(spread / step) : 0);  // columns a side
  std::optional<Vec2> best;
  float bestCost = 0;
  for (int ring = 0; ring <= rings; ++ring) {
    for (const float side : {1.f, -1.f}) {
      if (ring == 0 && side < 0) continue;
      Vec2 at{inside(wanted.x + side * static_cast<float>(ring) * step, width, within), wanted.y};
      for (int rise = 0; rise <= kRisesUp; ++rise) {
        float above = at.y;
        if (clear(boxAt(at, size), above)) {
          const float cost = (at.y - wanted.y) + std::abs(at.x - wanted.x) * kAsideCost;
          if (!best || cost < bestCost) {
            best = at;
            bestCost = cost;
          }
          break;
        }
        at.y = above;
      }
    }
  }
  return best.value_or(wanted);  // a crowd too thick to avoid: the newest shows on top
}

void NumberSpots::placed(Node& number, Size size, float rise) {
  shown_.push_back({WeakNode<Node>(&number), size, number.position().y + size.height + rise});
}

}  // namespace hm
