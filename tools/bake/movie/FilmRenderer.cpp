/*
 * Turns a frame number of a film into RGBA bytes. create() resolves the background and draws each
 * layer's SVG once into a cairo surface; draw() then only composes those surfaces, so frames can
 * be asked for in any order. Surfaces and layers share one index, and the film is held by pointer,
 * so it has to outlive the renderer and keep its layers as they were.
 */
#include "tools/bake/movie/FilmRenderer.h"

#include <cairo.h>

#include <cmath>
#include <numbers>

#include "tools/bake/Palette.h"
#include "tools/bake/Stage.h"
#include "tools/bake/Svg.h"

namespace hm::bake {
namespace {

// Takes "@name" from the palette or a plain "#rrggbb" and stores each channel as 0 to 1 for cairo:
// "#804020" gives 128/255, about 0.502, for red. The digits are checked first because std::stoi
// throws on text that is no number.
Status colourOf(const std::string& text, const Palette* palette, double rgb[3]) {
  std::string hex = text;
  if (!text.empty() && text[0] == '@') {
    hex = palette ? palette->colour(text.substr(1)) : "";
    if (hex.empty()) return fail("unknown palette colour \"" + text + "\"");
  }
  if (hex.size() != 7 || hex[0] != '#' ||
      hex.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
    return fail("the background \"" + text + "\" is not #rrggbb");
  }
  for (int i = 0; i < 3; ++i) {
    rgb[i] = std::stoi(hex.substr(1 + 2 * static_cast<size_t>(i), 2), nullptr, 16) / 255.0;
  }
  return {};
}

}  // namespace

Result<std::unique_ptr<FilmRenderer>> FilmRenderer::create(const Film& film,
                                                           const BakeContext& context) {
  auto renderer = std::make_unique<FilmRenderer>();
  renderer->film_ = &film;
  if (Status s = colourOf(film.background, context.palette, renderer->background_); !s) {
    return fail(s.error());
  }
  for (const FilmLayer& layer : film.layers) {
    Result<SvgDocument> svg = readArtSvg(context, layer.svg);
    if (!svg) return fail(svg.error());
    Picture picture;
    picture.scale = layer.largestScale();
    picture.surface = cairo_image_surface_create(
        CAIRO_FORMAT_ARGB32, svg->pixelWidth(picture.scale), svg->pixelHeight(picture.scale));
    cairo_t* cr = cairo_create(picture.surface);
    Status drawn = svg->render(cr, 0, 0, picture.scale);
    cairo_destroy(cr);
    // Stored before the status is looked at, so that the destructor frees the surface even when
    // drawing failed.
    renderer->pictures_.push_back(picture);
    if (!drawn) return fail(layer.svg + ": " + drawn.error());
  }
  return renderer;
}

FilmRenderer::~FilmRenderer() {
  for (const Picture& picture : pictures_) cairo_surface_destroy(picture.surface);
}

Status FilmRenderer::draw(int frame, std::vector<uint8_t>& rgba) const {
  const Film& film = *film_;
  const double t = static_cast<double>(frame) / film.framesPerSecond;
  cairo_surface_t* target =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, film.width, film.height);
  cairo_t* cr = cairo_create(target);
  cairo_set_source_rgb(cr, background_[0], background_[1], background_[2]);
  cairo_paint(cr);
  for (size_t i = 0; i < film.layers.size(); ++i) {
    const FilmLayer& layer = film.layers[i];
    // The end time is exclusive: at 30 frames a second, a layer with "to" 1.5 is last seen in
    // frame 44.
    if (t < layer.from || t >= layer.to) continue;
    const FilmPose pose = layer.poseAt(t);
    if (pose.opacity <= 0) continue;
    const Picture& picture = pictures_[i];
    const double w = cairo_image_surface_get_width(picture.surface);
    const double h = cairo_image_surface_get_height(picture.surface);
    cairo_save(cr);
    cairo_translate(cr, pose.x, pose.y);
    cairo_rotate(cr, pose.rotation * std::numbers::pi / 180);
    // The surface already holds the picture at picture.scale, so only the ratio is applied: drawn
    // at 2 and posed at 1, it shrinks by 0.5.
    cairo_scale(cr, pose.scale / picture.scale, pose.scale / picture.scale);
    // The offset puts the pivot at the origin, the point that the scale, rotation and translation
    // above act about.
    cairo_set_source_surface(cr, picture.surface, -w * layer.pivotX, -h * layer.pivotY);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint_with_alpha(cr, pose.opacity);
    cairo_restore(cr);
  }
  // A cairo context keeps its first error, so one look after all layers covers the frame; it has
  // to come before the context is destroyed.
  const cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  cairo_surface_flush(target);
  // Cairo keeps 0xAARRGGBB words; the frame is opaque, so no alpha needs undoing.
  const unsigned char* data = cairo_image_surface_get_data(target);
  const int stride = cairo_image_surface_get_stride(target);
  rgba.resize(static_cast<size_t>(film.width) * film.height * 4);
  for (int y = 0; y < film.height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    for (int x = 0; x < film.width; ++x) {
      uint8_t* out = &rgba[(static_cast<size_t>(y) * film.width + x) * 4];
      out[0] = static_cast<uint8_t>(row[x] >> 16);
      out[1] = static_cast<uint8_t>(row[x] >> 8);
      out[2] = static_cast<uint8_t>(row[x]);
      out[3] = 255;
    }
  }
  cairo_surface_destroy(target);
  return status == CAIRO_STATUS_SUCCESS ? Status() : fail("cairo could not draw a frame");
}

}  // namespace hm::bake
