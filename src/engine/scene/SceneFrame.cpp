/*
 * Holds one process-wide record of pending scene changes, which nodes fill during a frame and
 * settle empties.
 */
#include "engine/scene/SceneFrame.h"

#include "base/Lifetime.h"
#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace hm {
namespace {

struct State {
  // Starts true so that the first takeDirty reports a change.
  bool dirty = true;
  std::vector<std::pair<Node*, LifetimeWatch>> removals;
  std::vector<std::unique_ptr<Action>> retired;
};

State& state() {
  static State s;
  return s;
}

}  // namespace

void SceneFrame::markDirty() {
  state().dirty = true;
}

bool SceneFrame::takeDirty() {
  const bool was = state().dirty;
  state().dirty = false;
  return was;
}

void SceneFrame::queueRemoval(Node* node) {
  state().removals.emplace_back(node, LifetimeWatch(node->lifetime()));
}

void SceneFrame::retire(std::unique_ptr<Action> action) {
  if (action) state().retired.push_back(std::move(action));
}

void SceneFrame::settle() {
  // Exit hooks may queue further removals; settle until none are left.
  bool removed = false;
  while (!state().removals.empty()) {
    // Taking the batch out lets exit hooks queue into a fresh list while this one is walked.
    auto removals = std::move(state().removals);
    state().removals.clear();
    for (auto& [node, watch] : removals) {
      // Skips nodes already destroyed, perhaps with an ancestor in this batch, and those
      // re-attached or detached since queueing.
      if (!watch.alive() || !node->removalPending() || !node->parent()) continue;
      std::unique_ptr<Node> owned = node->parent()->detachChild(node);
      owned.reset();
      removed = true;
    }
  }
  state().retired.clear();
  if (removed) markDirty();
}

}  // namespace hm
