#pragma once
// The orb of anger that flies from a fallen unit to the portrait of the unit that felled it,
// along a curve that rises first and then drops onto the portrait, with a fading streak
// behind it. It lives at most 31 frames and then removes itself.
#include "engine/Geometry.h"
#include "engine/scene/Node.h"

namespace hm {

class GlowNode;
class TrailNode;

class BattleAngrySprite : public Node {
 public:
  // `from` and `to` in the coordinates of the layer it is added to.
  BattleAngrySprite(Vec2 from, Vec2 to);
  static BattleAngrySprite* create(Node& layer, Vec2 from, Vec2 to);

  // The offset from the start at curve parameter t (0 to 1).
  static Vec2 bezierAt(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t);
  int frames() const { return frames_; }
  bool arrived() const { return done_; }

  static constexpr int kMaxFrames = 30;
  static constexpr int kOrbZ = 11;
  static constexpr int kStreakZ = 10;

 private:
  void step(double dt);

  Vec2 from_;
  Vec2 to_;
  float t_ = 0;
  int frames_ = 0;
  bool done_ = false;
  Node* orb_ = nullptr;
  TrailNode* streak_ = nullptr;
};

}  // namespace hm
