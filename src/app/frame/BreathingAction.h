#pragma once
// The endless sway of the paging arrows: each drifts 10 points toward the middle of the
// screen while it dims to half, then back while it brightens, half a second each way.
#include "engine/scene/Node.h"

namespace hm {

enum class ArrowSide { Left, Right };

class BreathingAction {
 public:
  static constexpr int kTag = 100;
  // Starts the sway on `node` unless one runs already.
  static void make(Node* node, ArrowSide side);
};

}  // namespace hm
