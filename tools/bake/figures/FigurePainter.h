#pragma once
// Paints pictures of a baked figure: it poses the figure with the engine's own skeleton
// arithmetic (so a picture matches what the game draws) and draws each slot's part, in draw
// order, with its bone's place and turn and the slot's tint. Unit figures get two pictures
// from it: the square head portrait that icons, lists and battle panels show, and a
// half-length picture for reveals and dialogues.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/Result.h"
#include "engine/Geometry.h"
#include "tools/bake/figures/FigureRecipe.h"

namespace hm {
class Skeleton;
}

namespace hm::bake {

struct BakeContext;

// What fills the picture behind the figure: a radial gradient, or nothing.
struct Backdrop {
  std::string inner, outer;  // "#rrggbb"; empty for a transparent picture
};

class FigurePainter {
 public:
  // Poses the figure in `clip` at `time` seconds (the setup pose when it has no such clip).
  static Result<FigurePainter> pose(const BakeContext& context, const BakedFigure& figure,
                                    const std::string& clip, float time);
  FigurePainter(FigurePainter&&) noexcept;
  ~FigurePainter();

  // The box, in skeleton space (y up), around the pictures of these slots; of every slot
  // when the list is empty. Empty when none of them shows anything.
  Rect bounds(const std::vector<std::string>& slots) const;

  // Paints `area` of skeleton space into a picture of `width` × `height` points, at
  // `density` pixels per point.
  Status paint(const std::filesystem::path& png, const Rect& area, int width, int height,
               float density, const Backdrop& backdrop) const;

 private:
  FigurePainter() = default;
  const BakedFigure* figure_ = nullptr;
  std::unique_ptr<Skeleton> skeleton_;
};

// Bakes a unit figure's portraits into the given files: head at 1x and 2x, then half-length
// at 1x and 2x.
Status paintPortraits(const BakeContext& context, const BakedFigure& figure,
                      const std::vector<std::filesystem::path>& files);

}  // namespace hm::bake
