#pragma once
// Draws textured and coloured quads and triangle meshes in design points through
// SDL_RenderGeometry, batching consecutive draws of one texture. It knows the transform
// from design points to window pixels, and keeps a stack of clip rectangles and targets.
#include <cstdint>
#include <unordered_map>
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
  // Pixels of what is drawn into now: the window, or the target pushed.
  Size outputSize() const { return output_; }

  void clear(Color color);
  void present();

  // `region` in texture pixels; `dest` in local points under `world`.
  void drawFrame(const SpriteFrame& frame, const Rect& dest, const Affine& world, Color tint);
  void drawTexture(const Texture& texture, const Rect& region, const Rect& dest,
                   const Affine& world, Color tint, bool flipX = false, bool flipY = false);
  void drawNineSlice(const SpriteFrame& frame, const Rect& dest, const Affine& world, Color tint);
  void fillRect(const Rect& dest, const Affine& world, Color color);
  // Skipped when it lies wholly outside the target (clips are not consulted).
  void drawMesh(const Texture* texture, const std::vector<MeshVertex>& vertices,
                const std::vector<int>& indices, const Affine& world);

  // Draws an untextured mesh once into a new picture of `width` x `height` pixels, `toPixels`
  // placing its points; the picture starts as `clear` (give it the mesh's colour with alpha
  // 0, so that soft edges blend from that colour and the picture draws as the mesh would).
  // Nothing where the renderer cannot draw into pictures.
  TexturePtr bakeMesh(const std::vector<MeshVertex>& vertices, const std::vector<int>& indices,
                      const Affine& toPixels, int width, int height, Color clear);

  // Pictures that drawing code makes once and shares, under a key of its own; they live as
  // long as the renderer (which must go before the SDL renderer it draws with).
  TexturePtr& kept(uint64_t key) { return kept_[key]; }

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
  // Adds a triangle of the batch's points, cut smaller where the software renderer needs it.
  void appendTriangle(int a, int b, int c, int cuts = 0);
  Vec2 batchPoint(int index) const;
  int batchMidpoint(int a, int b);  // a new batch point halfway between two
  void applyClip();
  void readOutputSize();

  SDL_Renderer* renderer_;
  Affine view_;
  float pixelsPerPoint_ = 1;
  bool onWholePixels_ = false;  // while the pieces of a framed picture are drawn
  SDL_Texture* batchTexture_ = nullptr;
  std::vector<float> batchXY_;
  std::vector<float> batchUV_;
  std::vector<uint8_t> batchColor_;
  std::vector<int> batchIndices_;
  std::vector<Rect> clips_;
  Size output_;               // pixels of the current target
  std::vector<Vec2> placed_;  // a mesh's points in pixels, before it joins the batch
  struct SavedTarget {
    SDL_Texture* target;
    Affine view;
    float pixelsPerPoint;
    std::vector<Rect> clips;
  };
  std::vector<SavedTarget> targets_;
  int drawCalls_ = 0;
  std::unordered_map<uint64_t, TexturePtr> kept_;
};

}  // namespace hm
