#pragma once
// Timed moves of the battle's logical pictures: a unit's drawn position during entries, exits,
// knock-backs and tosses, and a projectile's flight. They advance one frame per step, so their
// outcome is the same in every run; the scene draws what they leave in the node.
#include <functional>
#include <memory>
#include <vector>

namespace hm {

struct MotionNode {
  double x = 0;
  double y = 0;
  double angle = 0;  // degrees, clockwise when positive
  double scaleX = 1;
  double scaleY = 1;
};

// How progress p (0 to 1) maps to the share of the move done.
struct Ease {
  enum class Kind { Linear, In, Out, InOut };
  Kind kind = Kind::Linear;
  double rate = 1;

  static Ease linear() { return {}; }
  static Ease in(double rate) { return {Kind::In, rate}; }
  static Ease out(double rate) { return {Kind::Out, rate}; }
  static Ease inOut(double rate) { return {Kind::InOut, rate}; }
  double apply(double p) const;
};

class Motion {
 public:
  virtual ~Motion() = default;
  // One frame; true once the motion is over. The first step also starts it.
  virtual bool step(MotionNode& node) = 0;
  // True for motions that take no time (calls, zero frames).
  virtual bool instant() const { return false; }

  // Moves by a delta, or to a point (the delta taken when the move starts), in `frames`.
  static std::unique_ptr<Motion> moveBy(double dx, double dy, int frames, Ease ease = {});
  static std::unique_ptr<Motion> moveTo(double x, double y, int frames, Ease ease = {});
  // A jump of `height` along the straight path, `jumps` times.
  static std::unique_ptr<Motion> jumpTo(double x, double y, double height, int jumps, int frames,
                                        Ease ease = {});
  static std::unique_ptr<Motion> rotateTo(double angle, int frames, Ease ease = {});
  static std::unique_ptr<Motion> scaleTo(double sx, double sy, int frames, Ease ease = {});
  static std::unique_ptr<Motion> wait(int frames);
  static std::unique_ptr<Motion> call(std::function<void()> fn);
  // Runs its parts one after another; a part that takes no time runs in the same frame.
  static std::unique_ptr<Motion> sequence(std::vector<std::unique_ptr<Motion>> parts);
  // Runs its parts together until the longest is over.
  static std::unique_ptr<Motion> spawn(std::vector<std::unique_ptr<Motion>> parts);
};

// Builds a list of motions without the noise of moves into an initializer list.
template <class... M>
std::vector<std::unique_ptr<Motion>> motions(M&&... parts) {
  std::vector<std::unique_ptr<Motion>> out;
  (out.push_back(std::forward<M>(parts)), ...);
  return out;
}

// The running motions of one node: the logical picture of a unit, or a projectile's container.
class MotionTrack {
 public:
  // A motion started during a frame moves from the next one.
  void run(std::unique_ptr<Motion> motion) { fresh_.push_back(std::move(motion)); }
  // The picture's one-at-a-time sequence: a pending callback of an earlier call runs first.
  void startAction(std::unique_ptr<Motion> motion, std::function<void()> done);
  void stopAll() {
    running_.clear();
    fresh_.clear();
    ++stops_;
  }
  bool busy() const { return !running_.empty() || !fresh_.empty(); }
  void setPaused(bool paused) { paused_ = paused; }
  bool paused() const { return paused_; }
  // One frame of every running motion.
  void step(MotionNode& node);

 private:
  std::vector<std::unique_ptr<Motion>> running_;
  std::vector<std::unique_ptr<Motion>> fresh_;
  std::function<void()> pending_;
  bool paused_ = false;
  unsigned stops_ = 0;
};

}  // namespace hm
