/*
 * Changes a node's properties over time through small actions that nest inside one another.
 * Starting an action gives it its node, and stepping an interval action turns elapsed seconds into
 * a progress t that update() applies, with 1 meaning the end. Sequences, spawns, repeats and eases
 * drive their children through start() and update() rather than step(), so a child's own clock
 * does not advance there. A child must be started before it is updated, because that is when
 * tweens read the value they begin from.
 */
#include "engine/actions/Action.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace hm {

// The target is stored first because the onStart() overrides read it, both for starting values and
// to start their children.
void Action::start(Node* target) {
  target_ = target;
  onStart();
}

void IntervalAction::step(double dt) {
  if (finished_) return;
  elapsed_ += dt;
  // A zero duration goes straight to 1 instead of dividing by zero. Overshoot is clamped: with a
  // duration of 0.05 and frames of 1/30 s, t is about 0.67 and then exactly 1.
  const float t = duration_ <= 0 ? 1.f : static_cast<float>(std::min(1.0, elapsed_ / duration_));
  update(t);
  if (t >= 1.f) finished_ = true;
}

namespace {

float lerp(float a, float b, float t) {
  return a + (b - a) * t;
}

class Tween final : public IntervalAction {
 public:
  Tween(double duration, std::function<void(Node&, float)> fn)
      : IntervalAction(duration), fn_(std::move(fn)) {}
  void update(float t) override {
    if (target_) fn_(*target_, t);
  }

 private:
  std::function<void(Node&, float)> fn_;
};

// Remembers a value of the node at start and moves it towards an end value.
template <class Start, class Apply>
class StartedTween final : public IntervalAction {
 public:
  StartedTween(double duration, Start start, Apply apply)
      : IntervalAction(duration), start_(std::move(start)), apply_(std::move(apply)) {}
  void update(float t) override {
    if (target_) apply_(*target_, from_, t);
  }

 protected:
  void onStart() override {
    IntervalAction::onStart();
    // Read again at each start, so a relative move inside a repeat continues from where the
    // previous lap ended.
    if (target_) from_ = start_(*target_);
  }

 private:
  Start start_;
  Apply apply_;
  decltype(std::declval<Start>()(std::declval<Node&>())) from_{};
};

template <class Start, class Apply>
IntervalPtr started(double duration, Start start, Apply apply) {
  return std::make_unique<StartedTween<Start, Apply>>(duration, std::move(start), std::move(apply));
}

// Runs its function once per start. The flag is needed because a spawn keeps updating its finished
// children with 1 for as long as a longer sibling runs.
class Instant final : public IntervalAction {
 public:
  explicit Instant(std::function<void(Node&)> fn) : IntervalAction(0), fn_(std::move(fn)) {}
  void update(float t) override {
    if (t >= 1.f && !fired_ && target_) {
      fired_ = true;
      fn_(*target_);
    }
  }

 protected:
  void onStart() override {
    IntervalAction::onStart();
    fired_ = false;
  }

 private:
  std::function<void(Node&)> fn_;
  bool fired_ = false;
};

class Sequence final : public IntervalAction {
 public:
  // The base class is initialised before actions_, so total() reads the list before it is moved
  // away.
  explicit Sequence(std::vector<IntervalPtr> actions)
      : IntervalAction(total(actions)), actions_(std::move(actions)) {}

  // Completes the steps that the time has passed and then updates the one in progress. With steps
  // of 0.1, 0 and 0.2 s, t = 0.5 means now = 0.15: the first two finish, and the third gets (0.15
  // - 0.1) / 0.2 = 0.25.
  void update(float t) override {
    constexpr double kEpsilon = 1e-9;
    const double now = t * duration();
    double begin = 0;
    for (size_t i = 0; i < next_; ++i) begin += actions_[i]->duration();
    for (size_t i = next_; i < actions_.size(); ++i) {
      IntervalAction& a = *actions_[i];
      // At t = 1 neither time check applies, so rounding in the summed durations cannot leave a
      // last step unfinished.
      if (t < 1.f && now + kEpsilon < begin) break;
      if (!started_[i]) {
        started_[i] = true;
        // Started only when its turn comes, so a tween begins from the values the earlier steps
        // left behind.
        a.start(target_);
      }
      const double end = begin + a.duration();
      if (t < 1.f && now + kEpsilon < end) {
        // The duration cannot be zero here: a step without length has end equal to begin, which
        // now has already reached, so it takes the path below.
        a.update(static_cast<float>((now - begin) / a.duration()));
        break;
      }
      a.update(1.f);
      next_ = i + 1;
      begin = end;
      // Ends this pass so that later steps do not act on a node already waiting to be removed;
      // next_ has moved on, so the finished step is not repeated.
      if (removed()) return;
    }
  }

 protected:
  void onStart() override {
    IntervalAction::onStart();
    next_ = 0;
    started_.assign(actions_.size(), false);
  }

 private:
  static double total(const std::vector<IntervalPtr>& actions) {
    double sum = 0;
    for (const auto& a : actions) sum += a->duration();
    return sum;
  }
  // A step may remove the node (removeSelf); the rest of the sequence still belongs to it.
  bool removed() const { return target_ && target_->removalPending(); }

  std::vector<IntervalPtr> actions_;
  std::vector<bool> started_;
  size_t next_ = 0;
};

class Spawn final : public IntervalAction {
 public:
  explicit Spawn(std::vector<IntervalPtr> actions)
      : IntervalAction(longest(actions)), actions_(std::move(actions)) {}
  // Children share one clock but keep their own lengths. With durations of 1 and 2 s, t = 0.75
  // means now = 1.5, so the first gets 1 and the second 0.75.
  void update(float t) override {
    const double now = t * duration();
    for (auto& a : actions_) {
      const float local =
          a->duration() <= 0 ? 1.f : static_cast<float>(std::min(1.0, now / a->duration()));
      a->update(t >= 1.f ? 1.f : local);
    }
  }

 protected:
  void onStart() override {
    IntervalAction::onStart();
    // All children read their starting values now. Two that set the same property do not add up:
    // the later one in the list overwrites the earlier in each update.
    for (auto& a : actions_) a->start(target_);
  }

 private:
  static double longest(const std::vector<IntervalPtr>& actions) {
    double most = 0;
    for (const auto& a : actions) most = std::max(most, a->duration());
    return most;
  }
  std::vector<IntervalPtr> actions_;
};

class Repeat final : public IntervalAction {
 public:
  Repeat(IntervalPtr inner, int times)
      : IntervalAction(inner->duration() * std::max(1, times)),
        inner_(std::move(inner)),
        times_(std::max(1, times)) {}
  // Finishes and restarts the inner action for each lap passed, then updates the current one. With
  // 3 times and t = 0.7, progress is 2.1: two laps complete and the third gets about 0.1.
  void update(float t) override {
    const double progress = t * times_;
    int lap = static_cast<int>(std::floor(progress));
    if (t >= 1.f) lap = times_;
    while (lap_ < lap) {
      inner_->update(1.f);
      ++lap_;
      // The last lap is not restarted, which would otherwise read fresh starting values after the
      // end.
      if (lap_ < times_) inner_->start(target_);
    }
    if (lap_ < times_) inner_->update(static_cast<float>(progress - lap_));
  }

 protected:
  void onStart() override {
    IntervalAction::onStart();
    lap_ = 0;
    inner_->start(target_);
  }

 private:
  IntervalPtr inner_;
  int times_;
  int lap_ = 0;
};

class RepeatForever final : public Action {
 public:
  explicit RepeatForever(IntervalPtr inner) : inner_(std::move(inner)) {}
  void step(double dt) override {
    const double d = inner_->duration();
    if (d <= 0) {  // an instant body runs once per frame, never in a tight loop
      inner_->start(target_);
      inner_->update(1.f);
      return;
    }
    elapsed_ += dt;
    // The remainder carries over, so laps do not drift from the clock. With d = 0.1 and elapsed_
    // at 0.12, one lap finishes and the next begins at 0.2. A long frame may finish several laps.
    while (elapsed_ >= d) {
      inner_->update(1.f);
      elapsed_ -= d;
      inner_->start(target_);
    }
    inner_->update(static_cast<float>(elapsed_ / d));
  }
  bool done() const override { return false; }

 protected:
  void onStart() override {
    elapsed_ = 0;
    inner_->start(target_);
  }

 private:
  IntervalPtr inner_;
  double elapsed_ = 0;
};

class Ease final : public IntervalAction {
 public:
  Ease(IntervalPtr inner, std::function<float(float)> curve)
      : IntervalAction(inner->duration()), inner_(std::move(inner)), curve_(std::move(curve)) {}
  // The end is passed on as exactly 1 whatever the curve returns, so instants fire and tweens land
  // on their end value. Before that, a curve may go past 1 or run backwards.
  void update(float t) override { inner_->update(t >= 1.f ? 1.f : curve_(t)); }

 protected:
  void onStart() override {
    IntervalAction::onStart();
    inner_->start(target_);
  }

 private:
  IntervalPtr inner_;
  std::function<float(float)> curve_;
};

// Four parabolas that meet at 1, with low points of 0.75, 0.9375 and 0.984375 between the bounces.
// At t = 0.5 the second one gives 0.765625.
float bounce(float t) {
  if (t < 1 / 2.75f) return 7.5625f * t * t;
  if (t < 2 / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

}  // namespace

IntervalPtr tween(double duration, std::function<void(Node&, float)> fn) {
  return std::make_unique<Tween>(duration, std::move(fn));
}

IntervalPtr moveTo(double duration, Vec2 to) {
  return started(
      duration, [](Node& n) { return n.position(); },
      [to](Node& n, Vec2 from, float t) {
        n.setPosition({lerp(from.x, to.x, t), lerp(from.y, to.y, t)});
      });
}

// Sets the position from the remembered start rather than adding to the current one, so rounding
// does not build up, but other moves made meanwhile are overwritten.
IntervalPtr moveBy(double duration, Vec2 delta) {
  return started(
      duration, [](Node& n) { return n.position(); },
      [delta](Node& n, Vec2 from, float t) { n.setPosition(from + delta * t); });
}

IntervalPtr jumpBy(double duration, Vec2 delta, float height, int jumps) {
  return started(
      duration, [](Node& n) { return n.position(); },
      [=](Node& n, Vec2 from, float t) {
        const float frac = std::fmod(t * std::max(1, jumps), 1.f);
        // A parabola that is 0 at both ends of a jump and reaches height at frac = 0.5. With two
        // jumps, t = 0.25 is the top of the first.
        const float y = height * 4 * frac * (1 - frac);
        n.setPosition({from.x + delta.x * t, from.y + delta.y * t + (t >= 1.f ? 0 : y)});
      });
}

IntervalPtr scaleTo(double duration, float scale) {
  return scaleTo(duration, scale, scale);
}

IntervalPtr scaleTo(double duration, float sx, float sy) {
  return started(
      duration,
      [](Node& n) {
        return Vec2{n.scaleX(), n.scaleY()};
      },
      [sx, sy](Node& n, Vec2 from, float t) {
        n.setScale(lerp(from.x, sx, t), lerp(from.y, sy, t));
      });
}

IntervalPtr scaleBy(double duration, float factor) {
  return started(
      duration,
      [](Node& n) {
        return Vec2{n.scaleX(), n.scaleY()};
      },
      [factor](Node& n, Vec2 from, float t) {
        n.setScale(lerp(from.x, from.x * factor, t), lerp(from.y, from.y * factor, t));
      });
}

// Interpolates the plain numbers and does not look for the shorter way round: from 350 to 10 turns
// back through 340 degrees.
IntervalPtr rotateTo(double duration, float degrees) {
  return started(
      duration, [](Node& n) { return n.rotation(); },
      [degrees](Node& n, float from, float t) { n.setRotation(lerp(from, degrees, t)); });
}

IntervalPtr rotateBy(double duration, float degrees) {
  return started(
      duration, [](Node& n) { return n.rotation(); },
      [degrees](Node& n, float from, float t) { n.setRotation(from + degrees * t); });
}

IntervalPtr fadeTo(double duration, uint8_t opacity) {
  return started(
      duration, [](Node& n) { return static_cast<float>(n.opacity()); },
      [opacity](Node& n, float from, float t) {
        // Rounds instead of cutting off: halfway from 255 to 0 is 127.5, which becomes 128.
        n.setOpacity(static_cast<uint8_t>(std::lround(lerp(from, opacity, t))));
      });
}

IntervalPtr fadeIn(double duration) {
  return fadeTo(duration, 255);
}
IntervalPtr fadeOut(double duration) {
  return fadeTo(duration, 0);
}

IntervalPtr tintTo(double duration, Color to) {
  return started(
      duration, [](Node& n) { return n.color(); },
      [to](Node& n, Color from, float t) {
        auto mix = [t](uint8_t a, uint8_t b) {
          return static_cast<uint8_t>(std::lround(lerp(a, b, t)));
        };
        // Alpha keeps its starting value; only red, green and blue move towards the target colour.
        n.setColor({mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b), from.a});
      });
}

IntervalPtr delay(double duration) {
  return tween(duration, [](Node&, float) {});
}

// The function runs when the action's turn comes, so whatever it captures by reference must live
// until then.
IntervalPtr call(std::function<void()> fn) {
  return std::make_unique<Instant>([fn = std::move(fn)](Node&) { fn(); });
}

IntervalPtr removeSelf() {
  return std::make_unique<Instant>([](Node& n) { n.removeFromParent(); });
}

IntervalPtr show() {
  return std::make_unique<Instant>([](Node& n) { n.setVisible(true); });
}

IntervalPtr hide() {
  return std::make_unique<Instant>([](Node& n) { n.setVisible(false); });
}

IntervalPtr sequenceOf(std::vector<IntervalPtr> actions) {
  return std::make_unique<Sequence>(std::move(actions));
}

IntervalPtr spawnOf(std::vector<IntervalPtr> actions) {
  return std::make_unique<Spawn>(std::move(actions));
}

// Counts below 1 run the action once.
IntervalPtr repeat(IntervalPtr action, int times) {
  return std::make_unique<Repeat>(std::move(action), times);
}

// Returns a plain ActionPtr because the action has no end, and so no duration a sequence or spawn
// could add up.
ActionPtr repeatForever(IntervalPtr action) {
  return std::make_unique<RepeatForever>(std::move(action));
}

IntervalPtr easeIn(IntervalPtr action, float rate) {
  return std::make_unique<Ease>(std::move(action), [rate](float t) { return std::pow(t, rate); });
}

IntervalPtr easeOut(IntervalPtr action, float rate) {
  return std::make_unique<Ease>(std::move(action),
                                [rate](float t) { return std::pow(t, 1.f / rate); });
}

// Two mirrored halves that meet at 0.5. With a rate of 2, t = 0.25 gives 0.125 and t = 0.75 gives
// 0.875.
IntervalPtr easeInOut(IntervalPtr action, float rate) {
  return std::make_unique<Ease>(std::move(action), [rate](float t) {
    t *= 2;
    if (t < 1) return 0.5f * std::pow(t, rate);
    return 1.f - 0.5f * std::pow(2 - t, rate);
  });
}

IntervalPtr bounceOut(IntervalPtr action) {
  return std::make_unique<Ease>(std::move(action), bounce);
}

IntervalPtr backOut(IntervalPtr action) {
  return std::make_unique<Ease>(std::move(action), [](float t) {
    constexpr float overshoot = 1.70158f;
    t -= 1;
    // Starts at 0, passes the goal and settles back on 1. At t = 0.5 it gives about 1.09, so a
    // move from 0 to 100 is then near 109.
    return t * t * ((overshoot + 1) * t + overshoot) + 1;
  });
}

}  // namespace hm
