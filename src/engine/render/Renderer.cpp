#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace hm {
namespace {

// A clip edge in whole pixels. A screen far larger than any window (or a broken one) still
// clips to something SDL can hold: no edge goes past a quarter of int's range.
int toPixel(double value) {
  constexpr double kFarthest = std::numeric_limits<int>::max() / 4.0;
  return static_cast<int>(std::clamp(value, -kFarthest, kFarthest));
}

// The software renderer maps a texture wrongly onto a large turned triangle from a large
// texture: part of the victory rays, a quad over 800 pixels a side from a 2048-pixel sheet,
// read far outside their region, a stray enlarged copy of the crest beside them. A textured
// triangle with an edge longer than this many pixels is drawn as four of half its size, at
// most this many times over (a mesh thrown miles off by a broken transform stays bounded).
constexpr float kLongestTexturedEdge = 256;
constexpr int kMostCuts = 5;

float squaredLength(Vec2 a, Vec2 b) {
  return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

// Half of an unturned rectangle: one edge runs along the rows and one along the columns. The
// software renderer copies such a pair as one rectangle, exactly, whatever its size.
bool halfOfUpright(Vec2 a, Vec2 b, Vec2 c) {
  constexpr float kSlack = 0.01f;
  const auto level = [](Vec2 p, Vec2 q) { return std::abs(p.y - q.y) < kSlack; };
  const auto plumb = [](Vec2 p, Vec2 q) { return std::abs(p.x - q.x) < kSlack; };
  return (level(a, b) || level(b, c) || level(c, a)) && (plumb(a, b) || plumb(b, c) || plumb(c, a));
}

}  // namespace

Texture::Texture(SDL_Texture* texture, int pixelWidth, int pixelHeight, float density)
    : texture_(texture), pixelWidth_(pixelWidth), pixelHeight_(pixelHeight), density_(density) {}

Texture::~Texture() {
  if (texture_) SDL_DestroyTexture(texture_);
}

Renderer::Renderer(SDL_Renderer* renderer) : renderer_(renderer) {
  readOutputSize();
}

void Renderer::setView(const Affine& designToPixels, float pixelsPerPoint) {
  flush();
  view_ = designToPixels;
  pixelsPerPoint_ = pixelsPerPoint;
  readOutputSize();
}

void Renderer::clear(Color color) {
  flush();
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  SDL_RenderClear(renderer_);
  applyClip();
}

void Renderer::present() {
  flush();
  SDL_RenderPresent(renderer_);
}

void Renderer::appendQuad(SDL_Texture* texture, const Vec2 corners[4], const Vec2 uv[4],
                          Color color) {
  if (texture != batchTexture_) flush();
  batchTexture_ = texture;
  const int base = static_cast<int>(batchXY_.size() / 2);
  Vec2 placed[4];
  for (int i = 0; i < 4; ++i) placed[i] = view_.apply(corners[i]);
  // The software renderer copies an unturned picture as a rectangle of whole pixels, cutting
  // its start and its width apart: two pieces of a framed plate that meet between pixels (at
  // a window size that scales the points) would leave a pixel open between them. Put on whole
  // pixels, pieces that share an edge share it exactly.
  if (onWholePixels_ && texture && halfOfUpright(placed[0], placed[1], placed[2]) &&
      halfOfUpright(placed[0], placed[2], placed[3])) {
    for (Vec2& p : placed) p = {std::round(p.x), std::round(p.y)};
  }
  for (int i = 0; i < 4; ++i) {
    const Vec2 p = placed[i];
    batchXY_.push_back(p.x);
    batchXY_.push_back(p.y);
    batchUV_.push_back(uv[i].x);
    batchUV_.push_back(uv[i].y);
    batchColor_.insert(batchColor_.end(), {color.r, color.g, color.b, color.a});
  }
  appendTriangle(base, base + 1, base + 2);
  appendTriangle(base, base + 2, base + 3);
}

Vec2 Renderer::batchPoint(int index) const {
  return {batchXY_[2 * index], batchXY_[2 * index + 1]};
}

int Renderer::batchMidpoint(int a, int b) {
  const int made = static_cast<int>(batchXY_.size() / 2);
  const auto halfway = [a, b](std::vector<float>& pairs) {
    const float x = (pairs[2 * a] + pairs[2 * b]) / 2;
    const float y = (pairs[2 * a + 1] + pairs[2 * b + 1]) / 2;
    pairs.push_back(x);
    pairs.push_back(y);
  };
  halfway(batchXY_);
  halfway(batchUV_);
  for (int channel = 0; channel < 4; ++channel) {
    const int sum = batchColor_[4 * a + channel] + batchColor_[4 * b + channel];
    batchColor_.push_back(static_cast<uint8_t>((sum + 1) / 2));
  }
  return made;
}

void Renderer::appendTriangle(int a, int b, int c, int cuts) {
  const Vec2 pa = batchPoint(a), pb = batchPoint(b), pc = batchPoint(c);
  const float longest =
      std::max({squaredLength(pa, pb), squaredLength(pb, pc), squaredLength(pc, pa)});
  if (!batchTexture_ || cuts == kMostCuts ||
      longest <= kLongestTexturedEdge * kLongestTexturedEdge || halfOfUpright(pa, pb, pc)) {
    batchIndices_.insert(batchIndices_.end(), {a, b, c});
    return;
  }
  const int ab = batchMidpoint(a, b), bc = batchMidpoint(b, c), ca = batchMidpoint(c, a);
  appendTriangle(a, ab, ca, cuts + 1);
  appendTriangle(ab, b, bc, cuts + 1);
  appendTriangle(ca, bc, c, cuts + 1);
  appendTriangle(ab, bc, ca, cuts + 1);
}

void Renderer::drawTexture(const Texture& texture, const Rect& region, const Rect& dest,
                           const Affine& world, Color tint, bool flipX, bool flipY) {
  if (tint.a == 0 || dest.width == 0 || dest.height == 0) return;
  const float tw = static_cast<float>(texture.pixelWidth());
  const float th = static_cast<float>(texture.pixelHeight());
  float u0 = region.x / tw, u1 = (region.x + region.width) / tw;
  float v0 = region.y / th, v1 = (region.y + region.height) / th;
  if (flipX) std::swap(u0, u1);
  if (flipY) std::swap(v0, v1);
  // Corners from the top left, as the screen's rows run; v runs downwards. The software
  // renderer copies an unturned quad given in this order as one rectangle, far faster than
  // two triangles and with no seam along the diagonal.
  const Vec2 corners[4] = {world.apply({dest.x, dest.top()}),
                           world.apply({dest.right(), dest.top()}),
                           world.apply({dest.right(), dest.y}), world.apply({dest.x, dest.y})};
  const Vec2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  appendQuad(texture.sdl(), corners, uv, tint);
}

void Renderer::drawFrame(const SpriteFrame& frame, const Rect& dest, const Affine& world,
                         Color tint) {
  if (!frame.texture) return;
  drawTexture(*frame.texture, frame.region, dest, world, tint);
}

void Renderer::drawNineSlice(const SpriteFrame& frame, const Rect& dest, const Affine& world,
                             Color tint) {
  if (!frame.texture) return;
  if (frame.slice.empty()) return drawFrame(frame, dest, world, tint);
  const float density = frame.texture->density();
  const Insets in = frame.slice;
  // Shrink the caps when the target is smaller than both caps together.
  const float sx = std::min(1.f, dest.width / std::max(1.f, in.left + in.right));
  const float sy = std::min(1.f, dest.height / std::max(1.f, in.top + in.bottom));
  const float xs[4] = {dest.x, dest.x + in.left * sx, dest.right() - in.right * sx, dest.right()};
  const float ys[4] = {dest.y, dest.y + in.bottom * sy, dest.top() - in.top * sy, dest.top()};
  const Rect& r = frame.region;
  const float px[4] = {r.x, r.x + in.left * density, r.x + r.width - in.right * density,
                       r.x + r.width};
  // Texture rows run downwards: the bottom band of the picture is its last rows.
  const float py[4] = {r.y + r.height, r.y + r.height - in.bottom * density, r.y + in.top * density,
                       r.y};
  onWholePixels_ = true;
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const Rect d{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
      const Rect s{px[col], py[row + 1], px[col + 1] - px[col], py[row] - py[row + 1]};
      if (d.width > 0 && d.height > 0 && s.width > 0 && s.height > 0) {
        drawTexture(*frame.texture, s, d, world, tint);
      }
    }
  }
  onWholePixels_ = false;
}

void Renderer::fillRect(const Rect& dest, const Affine& world, Color color) {
  if (color.a == 0) return;
  const Vec2 corners[4] = {world.apply({dest.x, dest.top()}),
                           world.apply({dest.right(), dest.top()}),
                           world.apply({dest.right(), dest.y}), world.apply({dest.x, dest.y})};
  const Vec2 uv[4] = {};
  appendQuad(nullptr, corners, uv, color);
}

void Renderer::drawMesh(const Texture* texture, const std::vector<MeshVertex>& vertices,
                        const std::vector<int>& indices, const Affine& world) {
  if (vertices.empty() || indices.empty()) return;
  SDL_Texture* sdlTexture = texture ? texture->sdl() : nullptr;
  const Affine full = view_ * world;
  // A mesh wholly off the output costs the software renderer as much as one on it; the
  // points are transformed once for the test and kept for the batch.
  placed_.clear();
  placed_.reserve(vertices.size());
  Vec2 low = full.apply(vertices.front().position);
  Vec2 high = low;
  for (const MeshVertex& v : vertices) {
    const Vec2 p = full.apply(v.position);
    low = {std::min(low.x, p.x), std::min(low.y, p.y)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    placed_.push_back(p);
  }
  if (high.x < 0 || high.y < 0 || low.x > output_.width || low.y > output_.height) return;
  if (sdlTexture != batchTexture_) flush();
  batchTexture_ = sdlTexture;
  const int base = static_cast<int>(batchXY_.size() / 2);
  for (size_t i = 0; i < vertices.size(); ++i) {
    const MeshVertex& v = vertices[i];
    batchXY_.push_back(placed_[i].x);
    batchXY_.push_back(placed_[i].y);
    batchUV_.push_back(v.uv.x);
    batchUV_.push_back(v.uv.y);
    batchColor_.insert(batchColor_.end(), {v.color.r, v.color.g, v.color.b, v.color.a});
  }
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    appendTriangle(base + indices[i], base + indices[i + 1], base + indices[i + 2]);
  }
}

TexturePtr Renderer::bakeMesh(const std::vector<MeshVertex>& vertices,
                              const std::vector<int>& indices, const Affine& toPixels, int width,
                              int height, Color clear) {
  if (width <= 0 || height <= 0) return nullptr;
  SDL_Texture* texture =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  auto baked = std::make_shared<Texture>(texture, width, height, 1.0f);
  pushTarget(texture, Affine(), 1);
  this->clear(clear);
  drawMesh(nullptr, vertices, indices, toPixels);
  popTarget();
  return baked;
}

void Renderer::readOutputSize() {
  int w = 0;
  int h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) {
    // Unknown: cull nothing.
    output_ = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    return;
  }
  output_ = {static_cast<float>(w), static_cast<float>(h)};
}

void Renderer::flush() {
  if (batchIndices_.empty()) return;
  SDL_RenderGeometryRaw(renderer_, batchTexture_, batchXY_.data(), 2 * sizeof(float),
                        reinterpret_cast<const SDL_Color*>(batchColor_.data()), 4, batchUV_.data(),
                        2 * sizeof(float), static_cast<int>(batchXY_.size() / 2),
                        batchIndices_.data(), static_cast<int>(batchIndices_.size()), sizeof(int));
  ++drawCalls_;
  batchXY_.clear();
  batchUV_.clear();
  batchColor_.clear();
  batchIndices_.clear();
}

void Renderer::pushClip(const Rect& worldRect) {
  flush();
  clips_.push_back(clips_.empty() ? worldRect : clips_.back().intersection(worldRect));
  applyClip();
}

void Renderer::popClip() {
  flush();
  if (!clips_.empty()) clips_.pop_back();
  applyClip();
}

bool Renderer::clippedOut(const Rect& worldRect) const {
  return !clips_.empty() && !clips_.back().intersects(worldRect);
}

void Renderer::applyClip() {
  if (clips_.empty()) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const Rect pixels = view_.applyToRect(clips_.back());
  const double x = std::floor(pixels.x), y = std::floor(pixels.y);
  const double width = std::ceil(pixels.width), height = std::ceil(pixels.height);
  SDL_Rect clip{0, 0, 0, 0};
  if (std::isfinite(x + width) && std::isfinite(y + height)) {
    clip.x = toPixel(x);
    clip.y = toPixel(y);
    clip.w = toPixel(x + width) - clip.x;
    clip.h = toPixel(y + height) - clip.y;
  }
  if (clip.w <= 0 || clip.h <= 0) clip = {0, 0, 0, 0};
  SDL_RenderSetClipRect(renderer_, &clip);
}

void Renderer::pushTarget(SDL_Texture* target, const Affine& view, float pixelsPerPoint) {
  flush();
  targets_.push_back({SDL_GetRenderTarget(renderer_), view_, pixelsPerPoint_, clips_});
  SDL_SetRenderTarget(renderer_, target);
  view_ = view;
  pixelsPerPoint_ = pixelsPerPoint;
  clips_.clear();
  readOutputSize();
  applyClip();
}

void Renderer::popTarget() {
  flush();
  if (targets_.empty()) return;
  SavedTarget saved = std::move(targets_.back());
  targets_.pop_back();
  SDL_SetRenderTarget(renderer_, saved.target);
  view_ = saved.view;
  pixelsPerPoint_ = saved.pixelsPerPoint;
  clips_ = std::move(saved.clips);
  readOutputSize();
  applyClip();
}

}  // namespace hm
