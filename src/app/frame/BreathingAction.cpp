/*
 * Builds one endless, tagged action from two half-second steps whose moves cancel out, so that the
 * node does not wander off.
 */
#include "app/frame/BreathingAction.h"

#include "engine/actions/Action.h"

namespace hm {

namespace {
constexpr double kHalfBreath = 0.5;
constexpr float kDrift = 10;
constexpr float kRate = 1.2f;
constexpr uint8_t kDim = 125;
}  // namespace

void BreathingAction::make(Node* node, ArrowSide side) {
  if (!node || node->actionByTag(kTag)) return;
  const float toward = side == ArrowSide::Left ? kDrift : -kDrift;
  auto step = [](IntervalPtr action) { return easeInOut(std::move(action), kRate); };
  // The first step moves a left arrow by +10 and a right one by -10; the second always ends at
  // opacity 255, whatever the node had before.
  node->runAction(
      repeatForever(
          sequence(spawn(step(moveBy(kHalfBreath, {toward, 0})), step(fadeTo(kHalfBreath, kDim))),
                   spawn(step(moveBy(kHalfBreath, {-toward, 0})), step(fadeTo(kHalfBreath, 255))))),
      kTag);
}

}  // namespace hm
