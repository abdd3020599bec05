#pragma once
// Draws the frames of a film: each picture is drawn once with librsvg at the largest size
// the film shows it, then every frame places, turns, scales and fades those pictures with
// cairo over the background. Frames come out as straight RGBA, ready for MovieWriter.
#include <cstdint>
#include <memory>
#include <vector>

#include "base/Result.h"
#include "tools/bake/movie/Film.h"

struct _cairo_surface;  // NOLINT(bugprone-reserved-identifier): cairo's name

namespace hm::bake {

struct BakeContext;

class FilmRenderer {
 public:
  static Result<std::unique_ptr<FilmRenderer>> create(const Film& film, const BakeContext& context);
  FilmRenderer() = default;  // empty until create() fills it
  ~FilmRenderer();
  FilmRenderer(const FilmRenderer&) = delete;
  FilmRenderer& operator=(const FilmRenderer&) = delete;

  // The frame at that index, width × height × 4 bytes.
  Status draw(int frame, std::vector<uint8_t>& rgba) const;

 private:
  struct Picture {
    _cairo_surface* surface = nullptr;
    double scale = 1;  // the scale it was drawn at
  };
  const Film* film_ = nullptr;
  double background_[3] = {0, 0, 0};
  std::vector<Picture> pictures_;  // one per layer
};

}  // namespace hm::bake
