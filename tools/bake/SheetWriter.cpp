/*
 * Packs pictures into rows, draws them onto one PNG and writes a JSON index of their places.
 * writeSheet() measures the pictures at the sheet's density, packs once and hands the same
 * placement to each drawing; the twin only doubles it, so one index serves both images. Sizes,
 * places and pictures are matched by their position in the vectors. The index is written last, so
 * a failed drawing leaves it untouched.
 */
#include "tools/bake/SheetWriter.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "base/Json.h"
#include "base/SearchPaths.h"
#include "base/Value.h"

namespace hm::bake {

bool packShelves(const std::vector<PackedRect>& sizes, int padding, int maxSize,
                 std::vector<PackedRect>& placed, int& width, int& height) {
  // Sorts indices instead of the sizes, so that placed[i] still belongs to sizes[i]; pictures of
  // equal height keep their input order.
  std::vector<size_t> order(sizes.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return sizes[a].h > sizes[b].h; });
  long area = 0;
  int widest = 1;
  for (const PackedRect& r : sizes) {
    area += static_cast<long>(r.w + padding) * (r.h + padding);
    widest = std::max(widest, r.w + 2 * padding);
  }
  // A roughly square sheet, a power of two wide, never narrower than its widest picture.
  width = 64;
  while (width < widest || static_cast<long>(width) * width < area) width *= 2;
  // Three pictures of 100 x 50 with padding 2 give an area of 3 * 102 * 52 = 15912 and a widest of
  // 104, so the width stops at 128 (128 * 128 = 16384). Each then gets its own shelf, at y = 2, 54
  // and 106, and the height becomes 158.
  if (width > maxSize) return false;
  placed.assign(sizes.size(), {});
  int x = padding, y = padding, shelf = 0;
  for (const size_t i : order) {
    const PackedRect& r = sizes[i];
    // The padding on the right must fit as well. A picture moved to a new shelf does fit, because
    // the width is at least the widest picture plus both paddings.
    if (x + r.w + padding > width) {
      x = padding;
      y += shelf + padding;
      shelf = 0;
    }
    placed[i] = {x, y, r.w, r.h};
    x += r.w + padding;
    shelf = std::max(shelf, r.h);
  }
  height = y + shelf + padding;
  return height <= maxSize;
}

std::filesystem::path twinOf(const std::filesystem::path& png) {
  std::filesystem::path twin = png;
  twin.replace_filename(png.stem().string() + "@2x" + png.extension().string());
  return twin;
}

namespace {

// Draws every picture into its place, `factor` times the packed layout, and writes the PNG.
Status drawSheet(const std::vector<SheetPicture>& pictures, const std::vector<PackedRect>& placed,
                 int width, int height, double scale, int factor,
                 const std::filesystem::path& png) {
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width * factor, height * factor);
  cairo_t* cr = cairo_create(surface);
  Status status;
  for (size_t i = 0; i < pictures.size() && status; ++i) {
    const PackedRect& r = placed[i];
    cairo_save(cr);
    // The clip keeps anything a picture draws beyond its own frame out of the padding and the
    // neighbouring frames.
    cairo_rectangle(cr, r.x * factor, r.y * factor, r.w * factor, r.h * factor);
    cairo_clip(cr);
    status = pictures[i].svg.render(cr, r.x * factor, r.y * factor, scale * factor);
    cairo_restore(cr);
    if (!status) status = fail(pictures[i].frame + ": " + status.error());
  }
  cairo_destroy(cr);
  if (status && cairo_surface_write_to_png(surface, png.c_str()) != CAIRO_STATUS_SUCCESS) {
    status = fail("cannot write " + png.filename().string());
  }
  cairo_surface_destroy(surface);
  return status;
}

}  // namespace

Status writeSheet(const std::vector<SheetPicture>& pictures, const std::filesystem::path& png,
                  const std::filesystem::path& index, const SheetOptions& options) {
  const double scale = options.density;
  std::vector<PackedRect> sizes;
  sizes.reserve(pictures.size());
  for (const SheetPicture& p : pictures) {
    sizes.push_back({0, 0, p.svg.pixelWidth(scale), p.svg.pixelHeight(scale)});
  }
  std::vector<PackedRect> placed;
  int width = 0, height = 0;
  if (!packShelves(sizes, options.padding, options.maxSize, placed, width, height)) {
    return fail("the pictures do not fit a sheet of " + std::to_string(options.maxSize) +
                " pixels; split the sheet");
  }
  if (Status s = drawSheet(pictures, placed, width, height, scale, 1, png); !s) return s;
  if (options.twin) {
    if (Status s = drawSheet(pictures, placed, width, height, scale, 2, twinOf(png)); !s) return s;
  }
  Value frames = Value::record();
  for (size_t i = 0; i < pictures.size(); ++i) {
    const PackedRect& r = placed[i];
    Value frame{{"x", r.x}, {"y", r.y}, {"w", r.w}, {"h", r.h}};
    // Slices go in unscaled, while x, y, w and h are already in sheet pixels.
    if (const auto& s = pictures[i].svg.slice()) {
      frame.set("slice", Value::list({s->at(0), s->at(1), s->at(2), s->at(3)}));
    }
    frames.set(pictures[i].frame, frame);
  }
  const Value sheet{{"image", png.filename().string()},
                    {"density", static_cast<double>(options.density)},
                    {"frames", frames}};
  if (!writeFileAtomically(index, toJson(sheet, 1))) return fail("cannot write " + index.string());
  return {};
}

}  // namespace hm::bake
