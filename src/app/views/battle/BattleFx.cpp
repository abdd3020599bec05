#include "app/views/battle/BattleFx.h"

#include <cmath>
#include <numbers>

#include "base/Random.h"
#include "engine/actions/Action.h"

namespace hm {

namespace {

constexpr int kSegments = 28;
constexpr float kTau = 2 * std::numbers::pi_v<float>;

Color withAlpha(Color c, uint8_t a) {
  return {c.r, c.g, c.b, a};
}

// A fan of rings from `radii` with one colour each, outward.
void drawBands(Renderer& renderer, const DrawState& state, const std::vector<float>& radii,
               const std::vector<Color>& colours) {
  std::vector<MeshVertex> vertices;
  std::vector<int> indices;
  vertices.reserve(radii.size() * kSegments);
  for (size_t band = 0; band < radii.size(); ++band) {
    const Color c = tinted(colours[band], state.color);
    for (int i = 0; i < kSegments; ++i) {
      const float angle = kTau * static_cast<float>(i) / kSegments;
      vertices.push_back({{std::cos(angle) * radii[band], std::sin(angle) * radii[band]}, {}, c});
    }
  }
  for (size_t band = 0; band + 1 < radii.size(); ++band) {
    const int a = static_cast<int>(band) * kSegments;
    const int b = a + kSegments;
    for (int i = 0; i < kSegments; ++i) {
      const int j = (i + 1) % kSegments;
      indices.insert(indices.end(), {a + i, b + i, b + j, a + i, b + j, a + j});
    }
  }
  renderer.drawMesh(nullptr, vertices, indices, state.world);
}

}  // namespace

Color tinted(Color colour, Color state) {
  return {static_cast<uint8_t>(colour.r * state.r / 255),
          static_cast<uint8_t>(colour.g * state.g / 255),
          static_cast<uint8_t>(colour.b * state.b / 255),
          static_cast<uint8_t>(colour.a * state.a / 255)};
}

GlowNode::GlowNode(Color inner, float radius, float core)
    : inner_(inner), radius_(radius), core_(core) {
  setContentSize({2 * radius, 2 * radius});
}

void GlowNode::draw(Renderer& renderer, const DrawState& state) {
  // A centre point plus rings: full colour to the core, then a soft fall to nothing.
  const float r = radius_;
  const std::vector<float> radii = {0.001f, r * core_, r * 0.55f, r};
  const std::vector<Color> colours = {inner_, inner_,
                                      withAlpha(inner_, static_cast<uint8_t>(inner_.a * 0.35f)),
                                      withAlpha(inner_, 0)};
  drawBands(renderer, state, radii, colours);
}

RingNode::RingNode(Color colour, float inner, float outer)
    : colour_(colour), inner_(inner), outer_(outer) {
  setContentSize({2 * outer, 2 * outer});
}

void RingNode::draw(Renderer& renderer, const DrawState& state) {
  const float middle = (inner_ + outer_) / 2;
  drawBands(renderer, state, {inner_, middle, outer_},
            {withAlpha(colour_, 0), colour_, withAlpha(colour_, 0)});
}

TrailNode::TrailNode(Color colour, float width, size_t length)
    : colour_(colour), width_(width), length_(length) {}

void TrailNode::addPoint(Vec2 point) {
  if (!points_.empty() && (points_.back() - point).length() < 0.5f) return;
  points_.push_back(point);
  while (points_.size() > length_) points_.pop_front();
  markDirty();
}

void TrailNode::draw(Renderer& renderer, const DrawState& state) {
  if (points_.size() < 2) return;
  std::vector<MeshVertex> vertices;
  std::vector<int> indices;
  const size_t n = points_.size();
  for (size_t i = 0; i < n; ++i) {
    const Vec2 p = points_[i];
    const Vec2 q = points_[i + 1 < n ? i + 1 : i];
    const Vec2 o = points_[i > 0 ? i - 1 : i];
    Vec2 d = q - o;
    const float len = d.length();
    d = len > 0 ? d * (1 / len) : Vec2{1, 0};
    const float share = static_cast<float>(i + 1) / static_cast<float>(n);  // tail 0, head 1
    const Vec2 normal{-d.y * width_ * share / 2, d.x * width_ * share / 2};
    const Color c =
        tinted(withAlpha(colour_, static_cast<uint8_t>(colour_.a * share)), state.color);
    vertices.push_back({p + normal, {}, c});
    vertices.push_back({p - normal, {}, c});
  }
  for (size_t i = 0; i + 1 < n; ++i) {
    const int a = static_cast<int>(2 * i);
    indices.insert(indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
  }
  renderer.drawMesh(nullptr, vertices, indices, state.world);
}

namespace fx {

void sparks(Node& parent, Vec2 at, Color colour, Random& random, int count, int z) {
  auto* flash = parent.addChild(std::make_unique<GlowNode>(colour, 34, 0.3f), z);
  flash->setPosition(at);
  flash->setScale(0.4f);
  flash->runAction(sequence(spawn(easeOut(scaleTo(0.12, 1.2f), 2), fadeOut(0.22)), removeSelf()));
  for (int i = 0; i < count; ++i) {
    const float angle = kTau * static_cast<float>(random.unit());
    const float distance = 26 + 34 * static_cast<float>(random.unit());
    auto* spark = parent.addChild(std::make_unique<GlowNode>(colour, 7, 0.45f), z);
    spark->setPosition(at);
    const Vec2 to{std::cos(angle) * distance, std::sin(angle) * distance};
    const double seconds = 0.18 + 0.12 * random.unit();
    spark->runAction(sequence(spawn(easeOut(moveBy(seconds, to), 2), scaleTo(seconds, 0.3f),
                                    sequence(delay(seconds * 0.5), fadeOut(seconds * 0.5))),
                              removeSelf()));
  }
}

void shockwave(Node& parent, Vec2 at, Color colour, float radius, double seconds, int z) {
  auto* ring = parent.addChild(std::make_unique<RingNode>(colour, radius * 0.55f, radius), z);
  ring->setPosition(at);
  ring->setScale(0.2f, 0.08f);
  ring->runAction(sequence(spawn(easeOut(scaleTo(seconds, 1.0f, 0.4f), 2),
                                 sequence(delay(seconds * 0.4), fadeOut(seconds * 0.6))),
                           removeSelf()));
}

void rise(Node& parent, Vec2 at, Color colour, float height, int z) {
  for (int i = 0; i < 3; ++i) {
    auto* mote = parent.addChild(std::make_unique<GlowNode>(colour, 12, 0.4f), z);
    mote->setPosition({at.x - 18 + 18 * static_cast<float>(i), at.y + 10});
    mote->setOpacity(0);
    const double wait = 0.08 * i;
    mote->runAction(sequence(delay(wait), fadeIn(0.08),
                             spawn(easeOut(moveBy(0.5, {0, height}), 2), scaleTo(0.5, 0.4f),
                                   sequence(delay(0.3), fadeOut(0.2))),
                             removeSelf()));
  }
  shockwave(parent, at, colour, 46, 0.4, z);
}

void explosion(Node& parent, Vec2 at, Color colour, Random& random, int z) {
  auto* core = parent.addChild(std::make_unique<GlowNode>(Color{255, 250, 230, 255}, 70, 0.2f), z);
  core->setPosition(at);
  core->setScale(0.3f);
  core->runAction(sequence(
      spawn(easeOut(scaleTo(0.18, 1.3f), 2), sequence(delay(0.1), fadeOut(0.25))), removeSelf()));
  auto* heat = parent.addChild(std::make_unique<GlowNode>(colour, 90, 0.15f), z);
  heat->setPosition(at);
  heat->setScale(0.4f);
  heat->runAction(sequence(
      spawn(easeOut(scaleTo(0.3, 1.2f), 2), sequence(delay(0.15), fadeOut(0.35))), removeSelf()));
  shockwave(parent, at, colour, 120, 0.45, z);
  sparks(parent, at, colour, random, 10, z);
}

}  // namespace fx
}  // namespace hm
