/*
 * Advances a MotionNode one frame at a time: a timed move turns its count of steps into progress,
 * eases that into a share of the whole, and changes the node by that share. Sequence and Spawn
 * nest such motions, and the factory functions hand them out as plain Motion pointers. MotionTrack
 * keeps newly started motions apart from the running ones and merges them after a step, so a
 * callback may start or stop motions while the track is stepping.
 */
#include "battle/Motion.h"

#include <algorithm>
#include <cmath>

namespace hm {

// With rate 2 and p = 0.25, In gives 0.0625, Out gives 0.5 and InOut gives 0.125. Progress outside
// 0 to 1 is clamped first.
double Ease::apply(double p) const {
  p = std::clamp(p, 0.0, 1.0);
  switch (kind) {
    case Kind::Linear:
      return p;
    case Kind::In:
      return std::pow(p, rate);
    case Kind::Out:
      // A rate of 0 would make the exponent infinite and hold the share at 0 until the last frame;
      // with 1 the move is complete at its first step.
      return rate == 0 ? 1 : std::pow(p, 1 / rate);
    case Kind::InOut:
      return p < 0.5 ? std::pow(2 * p, rate) / 2 : 1 - std::pow(2 - 2 * p, rate) / 2;
  }
  return p;
}

namespace {

// A motion spread over `frames` steps that applies the change of its eased progress.
class Timed : public Motion {
 public:
  Timed(int frames, Ease ease) : frames_(std::max(frames, 0)), ease_(ease) {}
  bool instant() const final { return frames_ == 0; }
  bool step(MotionNode& node) final {
    if (!started_) {
      started_ = true;
      begin(node);
    }
    ++done_;
    // The step is counted before the division, so four frames give 0.25, 0.5, 0.75 and exactly 1.
    // Zero frames go straight to 1 and end in their first step.
    const double p = frames_ == 0 ? 1.0 : static_cast<double>(done_) / frames_;
    const double share = ease_.apply(p);
    update(node, share, p);
    // Stored after update, because the moves subtract the previous share from the new one.
    last_ = share;
    return done_ >= frames_;
  }

 protected:
  virtual void begin(MotionNode&) {}
  virtual void update(MotionNode& node, double share, double progress) = 0;
  double last_ = 0;

 private:
  int frames_;
  Ease ease_;
  int done_ = 0;
  bool started_ = false;
};

// Moves apply deltas, so that another writer of the node (a toss on top of a slide) adds up.
class Move : public Timed {
 public:
  Move(double x, double y, bool absolute, int frames, Ease ease)
      : Timed(frames, ease), x_(x), y_(y), absolute_(absolute) {}

 protected:
  void begin(MotionNode& node) override {
    // A target point becomes a delta here rather than in the constructor, since earlier parts of a
    // sequence may still move the node. A target x of 100 with the node at 40 leaves 60 to go.
    if (absolute_) {
      x_ -= node.x;
      y_ -= node.y;
    }
  }
  void update(MotionNode& node, double share, double) override {
    node.x += x_ * (share - last_);
    node.y += y_ * (share - last_);
  }

 private:
  double x_;
  double y_;
  bool absolute_;
};

class Jump : public Timed {
 public:
  Jump(double x, double y, double height, int jumps, int frames, Ease ease)
      : Timed(frames, ease), x_(x), y_(y), height_(height), jumps_(std::max(jumps, 1)) {}

 protected:
  void begin(MotionNode& node) override {
    x_ -= node.x;
    y_ -= node.y;
  }
  void update(MotionNode& node, double share, double) override {
    // Each jump covers an equal part of the share, and 4 * frac * (1 - frac) peaks at 1 halfway
    // through it. With two jumps of height 30, share 0.25 gives a lift of 30 and share 0.5 is back
    // at 0.
    const double frac = std::fmod(share * jumps_, 1.0);
    const double lift = share >= 1 ? 0 : height_ * 4 * frac * (1 - frac);
    node.x += x_ * (share - last_);
    // The lift is added as a change from the last frame's lift, so it adds up with other writers
    // of y and is gone at the end.
    node.y += y_ * (share - last_) + lift - lift_;
    lift_ = lift;
  }

 private:
  double x_;
  double y_;
  double height_;
  int jumps_;
  double lift_ = 0;
};

// Unlike Move it sets the angle outright, so other changes made to it meanwhile are overwritten.
// It goes straight between the numbers: from 350 to 10 it turns back by 340 degrees.
class Rotate : public Timed {
 public:
  Rotate(double angle, int frames, Ease ease) : Timed(frames, ease), to_(angle) {}

 protected:
  void begin(MotionNode& node) override { from_ = node.angle; }
  void update(MotionNode& node, double share, double) override {
    node.angle = from_ + (to_ - from_) * share;
  }

 private:
  double from_ = 0;
  double to_;
};

// The starting scale is read at the first step; like Rotate, it overwrites whatever else changes
// these fields.
class Scale : public Timed {
 public:
  Scale(double sx, double sy, int frames, Ease ease) : Timed(frames, ease), sx_(sx), sy_(sy) {}

 protected:
  void begin(MotionNode& node) override {
    fromX_ = node.scaleX;
    fromY_ = node.scaleY;
  }
  void update(MotionNode& node, double share, double) override {
    node.scaleX = fromX_ + (sx_ - fromX_) * share;
    node.scaleY = fromY_ + (sy_ - fromY_) * share;
  }

 private:
  double sx_;
  double sy_;
  double fromX_ = 1;
  double fromY_ = 1;
};

class Wait : public Timed {
 public:
  explicit Wait(int frames) : Timed(frames, {}) {}

 protected:
  void update(MotionNode&, double, double) override {}
};

class Call : public Motion {
 public:
  explicit Call(std::function<void()> fn) : fn_(std::move(fn)) {}
  bool instant() const override { return true; }
  bool step(MotionNode&) override {
    if (fn_) {
      // Moved out and cleared before the call, so the function runs at most once even if this
      // motion is stepped again.
      auto fn = std::move(fn_);
      fn_ = nullptr;
      fn();
    }
    return true;
  }

 private:
  std::function<void()> fn_;
};

// A finished part hands over to the next within the same frame when either of them takes no
// time (calls, zero frames); otherwise the next part starts on the next frame.
class Sequence : public Motion {
 public:
  explicit Sequence(std::vector<std::unique_ptr<Motion>> parts) : parts_(std::move(parts)) {}
  bool step(MotionNode& node) override {
    while (index_ < parts_.size()) {
      Motion& part = *parts_[index_];
      if (!part.step(node)) return false;
      ++index_;
      // A move of 3 frames and one of 2 take 5 frames in all. With a call between them they take
      // 4: the call and the second move's first step both fall in frame 3.
      if (index_ < parts_.size() && !part.instant() && !parts_[index_]->instant()) return false;
    }
    return true;
  }

 private:
  std::vector<std::unique_ptr<Motion>> parts_;
  size_t index_ = 0;
};

class Spawn : public Motion {
 public:
  explicit Spawn(std::vector<std::unique_ptr<Motion>> parts) : parts_(std::move(parts)) {
    done_.assign(parts_.size(), false);
  }
  bool step(MotionNode& node) override {
    bool all = true;
    for (size_t i = 0; i < parts_.size(); ++i) {
      // Parts that are over are not stepped again while the longer ones go on. An empty spawn is
      // over at its first step.
      if (!done_[i]) done_[i] = parts_[i]->step(node);
      all = all && done_[i];
    }
    return all;
  }

 private:
  std::vector<std::unique_ptr<Motion>> parts_;
  std::vector<bool> done_;
};

}  // namespace

std::unique_ptr<Motion> Motion::moveBy(double dx, double dy, int frames, Ease ease) {
  return std::make_unique<Move>(dx, dy, false, frames, ease);
}
std::unique_ptr<Motion> Motion::moveTo(double x, double y, int frames, Ease ease) {
  return std::make_unique<Move>(x, y, true, frames, ease);
}
std::unique_ptr<Motion> Motion::jumpTo(double x, double y, double height, int jumps, int frames,
                                       Ease ease) {
  return std::make_unique<Jump>(x, y, height, jumps, frames, ease);
}
std::unique_ptr<Motion> Motion::rotateTo(double angle, int frames, Ease ease) {
  return std::make_unique<Rotate>(angle, frames, ease);
}
std::unique_ptr<Motion> Motion::scaleTo(double sx, double sy, int frames, Ease ease) {
  return std::make_unique<Scale>(sx, sy, frames, ease);
}
std::unique_ptr<Motion> Motion::wait(int frames) {
  return std::make_unique<Wait>(frames);
}
std::unique_ptr<Motion> Motion::call(std::function<void()> fn) {
  return std::make_unique<Call>(std::move(fn));
}
std::unique_ptr<Motion> Motion::sequence(std::vector<std::unique_ptr<Motion>> parts) {
  return std::make_unique<Sequence>(std::move(parts));
}
std::unique_ptr<Motion> Motion::spawn(std::vector<std::unique_ptr<Motion>> parts) {
  return std::make_unique<Spawn>(std::move(parts));
}

void MotionTrack::startAction(std::unique_ptr<Motion> motion, std::function<void()> done) {
  if (pending_) {
    // Emptied before it is called, so a callback that comes back into startAction does not run
    // itself again.
    auto pending = std::move(pending_);
    pending_ = nullptr;
    pending();
  }
  pending_ = std::move(done);
  // The closing call keeps a pointer to this track, so the track must stay at its address while
  // the motion is held. stopAll drops the call but leaves pending_, which then runs at the next
  // startAction.
  fresh_.push_back(Motion::sequence(motions(std::move(motion), Motion::call([this] {
                                              if (pending_) {
                                                auto pending = std::move(pending_);
                                                pending_ = nullptr;
                                                pending();
                                              }
                                            }))));
}

void MotionTrack::step(MotionNode& node) {
  if (paused_) return;
  if (!running_.empty()) {
    // Callbacks may start motions (they wait for the next frame) or stop them all (the rest of
    // this frame's are dropped).
    std::vector<std::unique_ptr<Motion>> current = std::move(running_);
    running_.clear();
    const unsigned stops = stops_;
    for (auto& motion : current) {
      const bool done = motion->step(node);
      // A changed count means stopAll ran inside this step. Motions the callback started after
      // that stop are in fresh_ and are still merged below.
      if (stops_ != stops) break;
      if (!done) running_.push_back(std::move(motion));
    }
  }
  for (auto& motion : fresh_) running_.push_back(std::move(motion));
  fresh_.clear();
}

}  // namespace hm
