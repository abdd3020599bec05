#pragma once
// Loads pictures by resource name through the search paths and keeps them while in use.
// A name is a file ("images/castle/gold.png") or a frame of a loaded sprite sheet. When the
// window draws more than 1.25 pixels per point, or a picture is drawn enlarged, a baked "@2x"
// twin is preferred so that pictures stay sharp. Grey copies (for locked and dead things) are
// made on the CPU, since the software renderer has no custom blending.
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/Texture.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace hm {

class SearchPaths;

class TextureCache {
 public:
  TextureCache(SDL_Renderer* renderer, const SearchPaths& paths);
  ~TextureCache();

  void setPixelsPerPoint(float pixelsPerPoint);

  // The frame of that name; an empty frame (and a logged error) when there is none.
  SpriteFrame frame(std::string_view name);
  // The same for a picture drawn `enlargement` times its size: beyond one and a half times,
  // the @2x twin is taken even where the window draws one pixel per point.
  SpriteFrame frame(std::string_view name, float enlargement);
  // The same, greyed: each channel becomes min(1, 0.4 × (R + G + B)), alpha kept.
  SpriteFrame greyFrame(std::string_view name);
  bool has(std::string_view name) const;

  // Registers every frame of a sheet: "<index>.json" beside its picture. The index is
  // {"image": "ui.png", "density": 2, "frames": {"btn_blue": {"x":0,"y":0,"w":80,"h":40,
  // "slice":[l,t,r,b]}}}, positions in pixels, slices in points.
  bool loadSheet(std::string_view indexName);

  // A texture from pixels the caller made (text, render targets, masks).
  TexturePtr fromSurface(SDL_Surface* surface, float density, bool keepAlpha = false);
  // Whether the frame is opaque (alpha above the threshold) at a point in its own points,
  // origin bottom left. Loads the alpha mask on first use; it is kept while the picture is.
  bool opaqueAt(std::string_view name, Vec2 local, uint8_t threshold = 10);

  // The time in seconds, by the caller's clock, that asking for a picture stamps it with.
  void setNow(double seconds) { now_ = seconds; }
  // Forgets the picture the frame of that name is cut from, in both looks, unless something
  // draws it.
  void release(std::string_view name);
  // Forgets pictures nobody draws any more.
  void purgeUnused();
  // Forgets pictures nobody draws any more beyond the most recently asked for, which are kept
  // up to `keepPixels` pixels, and only while asked for within the last `keepSeconds`, so that
  // a screen opened again soon finds them: the cache follows what the player does now rather
  // than everything seen in a long session, while what is on screen is never touched. A hit
  // test mask goes with its picture.
  void trimUnused(size_t keepPixels, double keepSeconds = kForever);
  size_t unusedPixels() const;
  size_t size() const { return textures_.size(); }
  size_t masks() const { return masks_.size(); }

  static constexpr double kForever = 1e300;

 private:
  SpriteFrame lookUp(std::string_view name, bool grey, bool sharp = false);
  std::string sharpest(const std::string& file, bool sharp) const;
  struct SheetFrame {
    std::string sheetImage;
    Rect region;
    Insets slice;
    float density = 1;
  };

  using SurfacePtr = std::shared_ptr<SDL_Surface>;
  TexturePtr loadFile(const std::string& file, bool grey, float& density);
  SurfacePtr decoded(const std::string& file, float& density);
  SDL_Surface* readSurface(const std::string& file, float& density) const;

  SDL_Renderer* renderer_;
  const SearchPaths& paths_;
  float pixelsPerPoint_ = 1;
  struct Kept {
    TexturePtr texture;
    uint64_t used = 0;  // when last asked for, counted in requests
    double seen = 0;    // and in seconds
  };
  // Drops the hit-test masks of pictures no longer kept.
  void dropOrphanMasks();

  std::unordered_map<std::string, Kept> textures_;
  uint64_t uses_ = 0;
  double now_ = 0;
  std::unordered_map<std::string, SheetFrame> sheetFrames_;
  struct AlphaMask {
    int width;
    int height;
    float density;
    std::vector<uint8_t> alpha;  // row 0 at the top
  };
  std::unordered_map<std::string, AlphaMask> masks_;
  struct Decoded {
    std::string file;
    float density;
    SurfacePtr surface;  // RGBA32, as decoded
  };
  std::list<Decoded> recentDecodes_;  // most recent first
};

}  // namespace hm
