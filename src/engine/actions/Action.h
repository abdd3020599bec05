#pragma once
// Timed changes to a node: move, scale, fade, rotate, tint, delay, call, remove, and their
// compositions. Actions belong to the node that runs them and advance with its frames.
//
//   label->runAction(sequence(delay(0.4), fadeIn(0.1),
//                             spawn(easeInOut(scaleTo(0.3, 1.2), 2), easeInOut(moveBy(0.3, {0,
//                             50}), 2)), fadeOut(0.15), removeSelf()));
#include <functional>
#include <memory>
#include <vector>

#include "engine/Geometry.h"

namespace hm {

class Node;

class Action {
 public:
  virtual ~Action() = default;
  // Binds the action to its node and takes the start values.
  void start(Node* target);
  // Advances by `dt` seconds.
  virtual void step(double dt) = 0;
  virtual bool done() const = 0;
  // Rewinds so that the action can run again on the same node (used by repeats).
  virtual void restart() { start(target_); }

  Node* target() const { return target_; }
  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

 protected:
  virtual void onStart() {}
  Node* target_ = nullptr;

 private:
  int tag_ = -1;
};

using ActionPtr = std::unique_ptr<Action>;

// An action over a fixed time, described by update(t) with t running from 0 to 1.
class IntervalAction : public Action {
 public:
  explicit IntervalAction(double duration) : duration_(duration < 0 ? 0 : duration) {}
  void step(double dt) override;
  bool done() const override { return finished_; }
  double duration() const { return duration_; }
  // Sets the state at fraction t (0..1) of the action.
  virtual void update(float t) = 0;

 protected:
  void onStart() override {
    elapsed_ = 0;
    finished_ = false;
  }

 private:
  double duration_;
  double elapsed_ = 0;
  bool finished_ = false;
};

using IntervalPtr = std::unique_ptr<IntervalAction>;

// Builders. Durations are seconds; opacity is 0..255; angles are degrees clockwise.
IntervalPtr moveTo(double duration, Vec2 position);
IntervalPtr moveBy(double duration, Vec2 delta);
IntervalPtr jumpBy(double duration, Vec2 delta, float height, int jumps);
IntervalPtr scaleTo(double duration, float scale);
IntervalPtr scaleTo(double duration, float sx, float sy);
IntervalPtr scaleBy(double duration, float factor);
IntervalPtr rotateTo(double duration, float degrees);
IntervalPtr rotateBy(double duration, float degrees);
IntervalPtr fadeTo(double duration, uint8_t opacity);
IntervalPtr fadeIn(double duration);
IntervalPtr fadeOut(double duration);
IntervalPtr tintTo(double duration, Color color);
IntervalPtr delay(double duration);
IntervalPtr call(std::function<void()> fn);
IntervalPtr removeSelf();
IntervalPtr show();
IntervalPtr hide();
// A custom change over time: fn(node, t).
IntervalPtr tween(double duration, std::function<void(Node&, float)> fn);

IntervalPtr sequenceOf(std::vector<IntervalPtr> actions);
IntervalPtr spawnOf(std::vector<IntervalPtr> actions);
template <class... A>
IntervalPtr sequence(A&&... actions) {
  std::vector<IntervalPtr> list;
  (list.push_back(std::forward<A>(actions)), ...);
  return sequenceOf(std::move(list));
}
template <class... A>
IntervalPtr spawn(A&&... actions) {
  std::vector<IntervalPtr> list;
  (list.push_back(std::forward<A>(actions)), ...);
  return spawnOf(std::move(list));
}
IntervalPtr repeat(IntervalPtr action, int times);
ActionPtr repeatForever(IntervalPtr action);

// Easing. `rate` is the exponent of the curve.
IntervalPtr easeIn(IntervalPtr action, float rate);
IntervalPtr easeOut(IntervalPtr action, float rate);
IntervalPtr easeInOut(IntervalPtr action, float rate);
IntervalPtr bounceOut(IntervalPtr action);
IntervalPtr backOut(IntervalPtr action);

}  // namespace hm
