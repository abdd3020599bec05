/*
 * Moves an orb along a cubic curve: each update advances the curve parameter, places the orb at
 * the start plus the curve's offset and feeds the same point to the streak, until the height test
 * or the frame cap ends the flight.
 */
#include "app/views/battle/BattleAngrySprite.h"

#include "app/views/battle/BattleArt.h"
#include "app/views/battle/BattleFx.h"
#include "engine/scene/Sprite.h"

namespace hm {

namespace {
// Offsets from the start, just as p3 is in step().
constexpr Vec2 kP1{100, 100};
constexpr Vec2 kP2{100, 150};
constexpr float kSpeed = 1.2f;  // curve per second
constexpr const char* kOrbPicture = "images/battle/fire.png";
}  // namespace

BattleAngrySprite::BattleAngrySprite(Vec2 from, Vec2 to) : from_(from), to_(to) {
  streak_ = addChild(std::make_unique<TrailNode>(Color{70, 120, 255, 200}, 20, 9), kStreakZ);
  if (BattleArt::hasPicture(kOrbPicture)) {
    auto orb = std::make_unique<Sprite>(kOrbPicture);
    orb->setAnchor({0.5f, 0.5f});
    orb_ = addChild(std::move(orb), kOrbZ);
  } else {
    orb_ = addChild(std::make_unique<GlowNode>(Color{150, 200, 255, 255}, 18, 0.35f), kOrbZ);
  }
  orb_->setPosition(from);
  streak_->addPoint(from);
  onUpdate([this](double dt) { step(dt); });
}

BattleAngrySprite* BattleAngrySprite::create(Node& layer, Vec2 from, Vec2 to) {
  return layer.addChild(std::make_unique<BattleAngrySprite>(from, to));
}

Vec2 BattleAngrySprite::bezierAt(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t) {
  const float u = 1 - t;
  return p0 * (u * u * u) + p1 * (3 * t * u * u) + p2 * (3 * t * t * u) + p3 * (t * t * t);
}

void BattleAngrySprite::step(double dt) {
  if (done_) return;
  t_ += static_cast<float>(dt) * kSpeed;
  ++frames_;
  const Vec2 p3 = to_ - from_;
  const Vec2 offset = bezierAt({0, 0}, kP1, kP2, p3, t_);
  orb_->setPosition(from_ + offset);
  streak_->addPoint(from_ + offset);
  // With a target below the start, the height drops under it only once t_ has passed 1.
  if (frames_ > kMaxFrames || offset.y < p3.y) {
    done_ = true;
    // Removal waits for the next frame because this runs inside the node's own update callback;
    // done_ keeps step() idle until then.
    nextFrame([this] { removeFromParent(); });
  }
}

}  // namespace hm
