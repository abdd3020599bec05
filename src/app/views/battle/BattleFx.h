#pragma once
// Light drawn in code: soft glowing discs, rings and fading trails, as triangle meshes without
// a texture. They give every hit, cast, projectile and orb of the battle a glow of its own and
// stand in for an effect animation that has not been baked.
//
//   auto* glow = road->add<GlowNode>(Color{255, 220, 120, 255}, 40);
//   glow->runAction(sequence(spawn(scaleTo(0.2, 1.6), fadeOut(0.2)), removeSelf()));
#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace hm {

class Random;

// Soft discs and rings drawn as bands between circles, from the centre out, one colour per
// circle. While a disc is drawn at one size and colour it is kept as a picture: a glow that
// stands still in size (a shadow, a ready frame, an aura) costs one picture a frame instead
// of its rings of triangles. Sizes that change every frame (sparks, flashes) are drawn as the
// mesh itself.
class DiscBands {
 public:
  // `radii` grow outward; a first radius of (nearly) 0 is the centre point. Every colour has
  // the same red, green and blue.
  void draw(Renderer& renderer, const DrawState& state, const std::vector<float>& radii,
            const std::vector<Color>& colours);

 private:
  const Texture* keptPicture(Renderer& renderer, int width, int height, float sx, float sy);
  const Texture* sharedPicture(Renderer& renderer);

  std::vector<float> radii_;
  std::vector<Color> colours_;
  std::array<TexturePtr, 2> pictures_;  // the newer first
  int width_ = 0;                       // pixels of the last draw without a picture
  int height_ = 0;
  uint64_t frame_ = 0;
  int alike_ = 0;            // frames in a row at that size
  bool cannotKeep_ = false;  // the renderer draws into no pictures
};

// A disc of `radius` points, `inner` at its centre fading to nothing at its rim.
class GlowNode : public Node {
 public:
  GlowNode(Color inner, float radius, float core = 0.25f);
  void setGlowColor(Color inner) { inner_ = inner; }
  void draw(Renderer& renderer, const DrawState& state) override;

 private:
  Color inner_;
  float radius_;
  float core_;  // share of the radius drawn at full colour
  DiscBands bands_;
};

// A ring between two radii, brightest halfway, fading to both edges.
class RingNode : public Node {
 public:
  RingNode(Color colour, float inner, float outer);
  void draw(Renderer& renderer, const DrawState& state) override;

 private:
  Color colour_;
  float inner_;
  float outer_;
  DiscBands bands_;
};

// A ribbon through the last places of a moving point, thinning and fading toward its tail.
// The owner feeds it a point in the ribbon's parent's coordinates each frame.
class TrailNode : public Node {
 public:
  TrailNode(Color colour, float width, size_t length);
  void addPoint(Vec2 point);
  void draw(Renderer& renderer, const DrawState& state) override;

 private:
  Color colour_;
  float width_;
  size_t length_;
  std::deque<Vec2> points_;
};

// Short bursts of light built from the nodes above; each removes itself when done.
namespace fx {
// A flash and a spray of sparks at `at` on `parent`.
void sparks(Node& parent, Vec2 at, Color colour, Random& random, int count = 7, int z = 0);
// A ring that grows and fades (landing blows, explosions, casts).
void shockwave(Node& parent, Vec2 at, Color colour, float radius, double seconds, int z = 0);
// A column of light rising from the feet (heals, buffs, level-ups).
void rise(Node& parent, Vec2 at, Color colour, float height, int z = 0);
// An explosion: a bright core, a ring and sparks.
void explosion(Node& parent, Vec2 at, Color colour, Random& random, int z = 0);
}  // namespace fx

// Multiplies a colour by the cascaded tint and opacity of a draw.
Color tinted(Color colour, Color state);

}  // namespace hm
