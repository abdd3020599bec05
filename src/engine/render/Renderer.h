#pragma once
// Draws textured and coloured quads and triangle meshes in design points through
// SDL_RenderGeometry, batching consecutive draws of one texture. It knows the transform
// from design points to window pixels, and keeps a stack of clip rectangles and targets.
#include <cstdint>
#include <vector>

#include "engine/Geometry.h"
#include "engine/render/Texture.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace hm {

struct MeshVertex {
  Vec2 position;  // in the mesh's local points
  Vec2 uv;        // 0..1 across the texture
  Color color;
};

class Renderer {
 public:
  explicit Renderer(SDL_Renderer* renderer);
  SDL_Renderer* sdl() const { return renderer_; }

  // Design points to pixels of the current target.
  void setView(const Affine& designToPixels, float pixelsPerPoint);
  const Affine& view() const { return view_; }
  float pixelsPerPoint() const { return pixelsPerPoint_; }

  void clear(Color color);
  void present();

  // `region` in texture pixels; `dest` in local points under `world`.
  void drawFrame(const SpriteFrame& frame, const Rect& dest, const Affine& world, Color tint);
  void drawTexture(const Texture& texture, const Rect& region, const Rect& dest,
                   const Affine& world, Color tint, bool flipX = false, bool flipY = false);
  void drawNineSlice(const SpriteFrame& frame, const Rect& dest, const Affine& world, Color tint);
  void fillRect(const Rect& dest, const Affine& world, Color color);
  void drawMesh(const Texture* texture, const std::vector<MeshVertex>& vertices,
                const std::vector<int>& indices, const Affine& world);

  // Clip rectangles in world points; nested clips intersect.
  void pushClip(const Rect& worldRect);
  void popClip();
  bool clippedOut(const Rect& worldRect) const;

  // Draws into a texture until popTarget. The view is saved and restored.
  void pushTarget(SDL_Texture* target, const Affine& view, float pixelsPerPoint);
  void popTarget();

  void flush();
  int drawCalls() const { return drawCalls_; }
  void resetStats() { drawCalls_ = 0; }

 private:
  void appendQuad(SDL_Texture* texture, const Vec2 corners[4], const Vec2 uv[4], Color color);
  void applyClip();

  SDL_Renderer* renderer_;
  Affine view_;
  float pixelsPerPoint_ = 1;
  SDL_Texture* batchTexture_ = nullptr;
  std::vector<float> batchXY_;
  std::vector<float> batchUV_;
  std::vector<uint8_t> batchColor_;
  std::vector<int> batchIndices_;
  std::vector<Rect> clips_;
  struct SavedTarget {
    SDL_Texture* target;
    Affine view;
    float pixelsPerPoint;
    std::vector<Rect> clips;
  };
  std::vector<SavedTarget> targets_;
  int drawCalls_ = 0;
};

}  // namespace hm
