#pragma once
// What one frame of the scene graph remembers between a change and the end of the frame:
// nodes waiting to leave the tree, actions stopped from inside a step, and whether anything
// changed since the last drawn frame. The Director settles it after every step.
#include <memory>
#include <vector>

namespace hm {

class Action;
class Node;

class SceneFrame {
 public:
  static void markDirty();
  // True when something changed since the last call.
  static bool takeDirty();
  static void queueRemoval(Node* node);
  static void retire(std::unique_ptr<Action> action);
  // Removes the queued nodes (running their exit hooks) and frees retired actions.
  static void settle();
};

}  // namespace hm
