#pragma once
// Touches and the handlers that nodes carry. The mouse is finger 0; the wheel scrolls.
// The router offers a touch that begins to the top-most visible node under it that has an
// enabled handler; a swallowing handler that claims the touch keeps it from the nodes below.
#include <functional>

#include "engine/Geometry.h"

namespace hm {

enum class TouchPhase { Began = 0, Moved = 1, Ended = 2, Cancelled = 3 };

struct Touch {
  int id = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 world;          // where the finger is now, in world points
  Vec2 startWorld;     // where it went down
  Vec2 previousWorld;  // where it was at the previous event
  Vec2 delta() const { return world - previousWorld; }
  // Moved further than a tap allows since it went down.
  bool dragged(float tolerance = 10) const { return (world - startWorld).length() > tolerance; }
};

class TouchHandler {
 public:
  bool enabled = true;
  // A claimed touch is not offered to nodes below.
  bool swallow = true;
  // Claim the touch: return true to receive its later phases. Unset means "claim".
  std::function<bool(const Touch&)> began;
  // Whether `began` would claim the touch, asked without side effects (the test driver's
  // probes). Unset means "ask began".
  std::function<bool(const Touch&)> wouldClaim;
  std::function<void(const Touch&)> moved;
  std::function<void(const Touch&)> ended;
  std::function<void(const Touch&)> cancelled;
  // Mouse wheel over the node: lines scrolled (positive is up). Return true when used.
  std::function<bool(float lines)> wheel;
};

}  // namespace hm
