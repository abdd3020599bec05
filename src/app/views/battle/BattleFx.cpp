#include "app/views/battle/BattleFx.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

#include "base/Random.h"
#include "engine/Director.h"
#include "engine/actions/Action.h"

namespace hm {

namespace {

constexpr int kMostSegments = 28;
constexpr int kFewestSegments = 8;
// How far a drawn edge may fall inside the true circle, in pixels: below what the eye sees.
constexpr float kEdgeError = 0.25f;
constexpr int kSteadyFrames = 4;  // frames in a row at one size before it is kept as a picture
// The shared picture of a look: the disc at this radius in pixels, with a little clear room.
constexpr float kSharedRadius = 64;
constexpr float kSharedPadded = kSharedRadius + 2;
constexpr float kTau = 2 * std::numbers::pi_v<float>;

Color withAlpha(Color c, uint8_t a) {
  return {c.r, c.g, c.b, a};
}

// Enough sides that no edge strays more than kEdgeError pixels from a circle of `pixels`
// radius: a spark a few pixels wide needs a handful, a large flash all of them. Every triangle
// costs the software renderer alike, and sparks are many.
int segmentsFor(float pixels) {
  if (pixels <= kEdgeError * 2) return kFewestSegments;
  const float needed = std::numbers::pi_v<float> / std::acos(1 - kEdgeError / pixels);
  return std::clamp(static_cast<int>(std::ceil(needed)), kFewestSegments, kMostSegments);
}

// The largest stretch of the drawing's transform, in pixels per point.
float pixelScale(const Renderer& renderer, const Affine& world) {
  const float sx = std::hypot(world.a, world.b);
  const float sy = std::hypot(world.c, world.d);
  return std::max(sx, sy) * renderer.pixelsPerPoint();
}

// The bands as a mesh in points, with `segments` sides, colours tinted by `tint`.
void buildBands(const std::vector<float>& radii, const std::vector<Color>& colours, Color tint,
                int segments, std::vector<MeshVertex>& vertices, std::vector<int>& indices) {
  const bool centred = radii.front() < 0.01f;
  vertices.reserve(radii.size() * static_cast<size_t>(segments));
  for (size_t band = 0; band < radii.size(); ++band) {
    const Color c = tinted(colours[band], tint);
    if (band == 0 && centred) {
      vertices.push_back({{0, 0}, {}, c});
      continue;
    }
    for (int i = 0; i < segments; ++i) {
      const float angle = kTau * static_cast<float>(i) / static_cast<float>(segments);
      vertices.push_back({{std::cos(angle) * radii[band], std::sin(angle) * radii[band]}, {}, c});
    }
  }
  const int first = centred ? 1 : 0;  // where the first full circle starts
  if (centred) {
    for (int i = 0; i < segments; ++i) {
      indices.insert(indices.end(), {0, first + i, first + (i + 1) % segments});
    }
  }
  const size_t circles = radii.size() - (centred ? 1 : 0);
  for (size_t band = 0; band + 1 < circles; ++band) {
    const int a = first + static_cast<int>(band) * segments;
    const int b = a + segments;
    for (int i = 0; i < segments; ++i) {
      const int j = (i + 1) % segments;
      indices.insert(indices.end(), {a + i, b + i, b + j, a + i, b + j, a + j});
    }
  }
}

}  // namespace

Color tinted(Color colour, Color state) {
  return {static_cast<uint8_t>(colour.r * state.r / 255),
          static_cast<uint8_t>(colour.g * state.g / 255),
          static_cast<uint8_t>(colour.b * state.b / 255),
          static_cast<uint8_t>(colour.a * state.a / 255)};
}

void DiscBands::draw(Renderer& renderer, const DrawState& state, const std::vector<float>& radii,
                     const std::vector<Color>& colours) {
  if (radii.empty() || radii.size() != colours.size()) return;
  if (radii != radii_ || colours != colours_) {
    radii_ = radii;
    colours_ = colours;
    pictures_ = {};
  }
  const Affine& w = state.world;
  // A picture only for an upright disc, as many pixels wide and high as it draws.
  if (w.b == 0 && w.c == 0) {
    const float sx = std::abs(w.a) * renderer.pixelsPerPoint();
    const float sy = std::abs(w.d) * renderer.pixelsPerPoint();
    const int width = static_cast<int>(std::ceil(2 * radii.back() * sx)) + 2;
    const int height = static_cast<int>(std::ceil(2 * radii.back() * sy)) + 2;
    if (const Texture* picture = keptPicture(renderer, width, height, sx, sy)) {
      const float pw = static_cast<float>(width);
      const float ph = static_cast<float>(height);
      const Rect dest{-pw / 2 / sx, -ph / 2 / sy, pw / sx, ph / sy};
      renderer.drawTexture(*picture, {0, 0, pw, ph}, dest, w, state.color);
      return;
    }
  } else {
    alike_ = 0;
  }
  if (const Texture* shared = sharedPicture(renderer)) {
    // Drawn scaled: the shared picture holds the disc at kSharedRadius pixels.
    const float r = radii.back() * kSharedPadded / kSharedRadius;
    const float side = static_cast<float>(shared->pixelWidth());
    renderer.drawTexture(*shared, {0, 0, side, side}, {-r, -r, 2 * r, 2 * r}, w, state.color);
    return;
  }
  std::vector<MeshVertex> vertices;
  std::vector<int> indices;
  buildBands(radii, colours, state.color, segmentsFor(radii.back() * pixelScale(renderer, w)),
             vertices, indices);
  renderer.drawMesh(nullptr, vertices, indices, w);
}

// Discs of one look share one large picture, for the draws at sizes that change.
const Texture* DiscBands::sharedPicture(Renderer& renderer) {
  // The look: the colours and the radii as shares of the outer one.
  uint64_t key = 1469598103934665603ull;
  const auto mix = [&key](uint32_t bits) { key = (key ^ bits) * 1099511628211ull; };
  for (size_t i = 0; i < radii_.size(); ++i) {
    const Color c = colours_[i];
    mix(static_cast<uint32_t>(c.r) << 24 | static_cast<uint32_t>(c.g) << 16 |
        static_cast<uint32_t>(c.b) << 8 | c.a);
    mix(std::bit_cast<uint32_t>(radii_[i] / radii_.back()));
  }
  TexturePtr& picture = renderer.kept(key);
  if (!picture && !cannotKeep_) {
    std::vector<float> radii = radii_;
    for (float& radius : radii) radius *= kSharedRadius / radii_.back();
    std::vector<MeshVertex> vertices;
    std::vector<int> indices;
    buildBands(radii, colours_, Color::white(), kMostSegments, vertices, indices);
    const int side = static_cast<int>(2 * kSharedPadded);
    picture =
        renderer.bakeMesh(vertices, indices, Affine::translation(kSharedPadded, kSharedPadded),
                          side, side, withAlpha(colours_.front(), 0));
    cannotKeep_ = !picture;
  }
  return picture.get();
}

// The picture of the disc at that size: one kept, or one made now when the size has held
// for a few frames, so that a disc that grows, shrinks or lives only a moment makes none.
// Two are kept, since a shadow comes back to its size after each jump and the battlefield
// zooms in and out during skills.
const Texture* DiscBands::keptPicture(Renderer& renderer, int width, int height, float sx,
                                      float sy) {
  for (const TexturePtr& picture : pictures_) {
    if (picture && picture->pixelWidth() == width && picture->pixelHeight() == height) {
      return picture.get();
    }
  }
  const uint64_t frame = Director::exists() ? Director::instance().frameCount() : 0;
  if (width != width_ || height != height_) {
    alike_ = 0;
  } else if (frame != frame_) {
    ++alike_;
  }
  width_ = width;
  height_ = height;
  frame_ = frame;
  if (alike_ < kSteadyFrames || cannotKeep_) return nullptr;
  std::vector<MeshVertex> vertices;
  std::vector<int> indices;
  buildBands(radii_, colours_, Color::white(), segmentsFor(radii_.back() * std::max(sx, sy)),
             vertices, indices);
  const Affine toPixels =
      Affine::translation(static_cast<float>(width) / 2, static_cast<float>(height) / 2) *
      Affine::scaling(sx, sy);
  TexturePtr made =
      renderer.bakeMesh(vertices, indices, toPixels, width, height, withAlpha(colours_.front(), 0));
  cannotKeep_ = !made;
  if (!made) return nullptr;
  std::swap(pictures_[0], pictures_[1]);  // the older one goes
  pictures_[0] = std::move(made);
  return pictures_[0].get();
}

GlowNode::GlowNode(Color inner, float radius, float core)
    : inner_(inner), radius_(radius), core_(core) {
  setContentSize({2 * radius, 2 * radius});
}

void GlowNode::draw(Renderer& renderer, const DrawState& state) {
  // A centre point plus rings: full colour to the core, then a soft fall to nothing.
  const float r = radius_;
  const std::vector<float> radii = {0, r * core_, r * 0.55f, r};
  const std::vector<Color> colours = {inner_, inner_,
                                      withAlpha(inner_, static_cast<uint8_t>(inner_.a * 0.35f)),
                                      withAlpha(inner_, 0)};
  bands_.draw(renderer, state, radii, colours);
}

RingNode::RingNode(Color colour, float inner, float outer)
    : colour_(colour), inner_(inner), outer_(outer) {
  setContentSize({2 * outer, 2 * outer});
}

void RingNode::draw(Renderer& renderer, const DrawState& state) {
  const float middle = (inner_ + outer_) / 2;
  bands_.draw(renderer, state, {inner_, middle, outer_},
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
