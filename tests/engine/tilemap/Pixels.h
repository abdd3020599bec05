#pragma once
// Test helpers for pictures: write a PNG made of coloured blocks, and read back what the
// offscreen Director shows, in world points (y up), through a real screenshot.
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <functional>

#include "engine/Director.h"
#include "engine/Geometry.h"

namespace hm::test {

// A w × h RGBA picture whose pixel (x, y from the top) is colour(x, y).
inline bool writePng(const std::filesystem::path& file, int w, int h,
                     const std::function<Color(int, int)>& colour) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return false;
  for (int y = 0; y < h; ++y) {
    auto* row = static_cast<uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
    for (int x = 0; x < w; ++x) {
      const Color c = colour(x, y);
      row[x * 4 + 0] = c.r;
      row[x * 4 + 1] = c.g;
      row[x * 4 + 2] = c.b;
      row[x * 4 + 3] = c.a;
    }
  }
  std::filesystem::create_directories(file.parent_path());
  const bool ok = IMG_SavePNG(surface, file.c_str()) == 0;
  SDL_FreeSurface(surface);
  return ok;
}

// What the Director draws now, readable by world point.
class ScreenPixels {
 public:
  explicit ScreenPixels(const std::filesystem::path& scratch) {
    const auto file = scratch / "screen.png";
    if (!Director::instance().screenshot(file)) return;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (loaded) surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
  }
  ~ScreenPixels() { SDL_FreeSurface(surface_); }
  ScreenPixels(const ScreenPixels&) = delete;
  ScreenPixels& operator=(const ScreenPixels&) = delete;

  bool ok() const { return surface_ != nullptr; }
  Color at(Vec2 world) const {
    const Vec2 p = Director::instance().worldToWindow(world);
    const int x = static_cast<int>(p.x);
    const int y = static_cast<int>(p.y);
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {0, 0, 0, 0};
    const auto* px = static_cast<const uint8_t*>(surface_->pixels) +
                     static_cast<ptrdiff_t>(y) * surface_->pitch + static_cast<ptrdiff_t>(x) * 4;
    return {px[0], px[1], px[2], px[3]};
  }

 private:
  SDL_Surface* surface_ = nullptr;
};

}  // namespace hm::test
