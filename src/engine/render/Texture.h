#pragma once
// A picture on the GPU (or in the software renderer), with the density it was baked at, so
// that a 2x picture draws at the same size in points as its 1x twin. Frames name a region of a
// texture: a whole file, or one picture of a sprite sheet, with optional nine-slice insets.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Geometry.h"

struct SDL_Texture;

namespace hm {

class Texture {
 public:
  Texture(SDL_Texture* texture, int pixelWidth, int pixelHeight, float density);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  SDL_Texture* sdl() const { return texture_; }
  int pixelWidth() const { return pixelWidth_; }
  int pixelHeight() const { return pixelHeight_; }
  float density() const { return density_; }
  Size size() const { return {pixelWidth_ / density_, pixelHeight_ / density_}; }

  // Alpha of every pixel, row 0 at the top, kept when the texture was loaded for hit tests.
  const std::vector<uint8_t>& alpha() const { return alpha_; }
  void setAlpha(std::vector<uint8_t> alpha) { alpha_ = std::move(alpha); }

 private:
  SDL_Texture* texture_;
  int pixelWidth_;
  int pixelHeight_;
  float density_;
  std::vector<uint8_t> alpha_;
};

using TexturePtr = std::shared_ptr<Texture>;

struct Insets {
  float left = 0, top = 0, right = 0, bottom = 0;
  bool empty() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
};

struct SpriteFrame {
  TexturePtr texture;
  Rect region;   // in texture pixels, y down from the top-left corner
  Size size;     // in points
  Insets slice;  // nine-slice insets in points; empty for plain pictures
  std::string name;
  explicit operator bool() const { return texture != nullptr; }
};

}  // namespace hm
