#pragma once
// Packs pictures into one sprite sheet: a PNG and its index, in the form the game's texture
// cache reads: {"image": "ui.png", "density": 1, "frames": {"images/ui/btn.png":
// {"x": 0, "y": 0, "w": 80, "h": 40, "slice": [l, t, r, b]}}}, positions in pixels of the
// sheet, slices in points. Frames keep the names of the pictures' own files, so that code
// asks for a frame exactly as it would ask for the file.
#include <filesystem>
#include <string>
#include <vector>

#include "base/Result.h"
#include "tools/bake/Svg.h"

namespace hm::bake {

struct SheetPicture {
  std::string frame;
  SvgDocument svg;
};

struct SheetOptions {
  float density = 1;  // pixels per point of the index and its PNG
  int padding = 2;    // transparent pixels around every picture
  int maxSize = 4096;
  // Also write the "@2x" twin of the PNG: the same layout at twice the pixels, which the
  // texture cache loads on dense windows and reads through the same index.
  bool twin = false;
};

// "sheets/ui.png" → "sheets/ui@2x.png"
std::filesystem::path twinOf(const std::filesystem::path& png);

struct PackedRect {
  int x = 0, y = 0, w = 0, h = 0;
};

// Shelf packing, tallest first; positions in the same order as `sizes`. The sheet's size
// comes back in `width` and `height`; false when it would exceed `maxSize`.
bool packShelves(const std::vector<PackedRect>& sizes, int padding, int maxSize,
                 std::vector<PackedRect>& placed, int& width, int& height);

Status writeSheet(const std::vector<SheetPicture>& pictures, const std::filesystem::path& png,
                  const std::filesystem::path& index, const SheetOptions& options);

}  // namespace hm::bake
