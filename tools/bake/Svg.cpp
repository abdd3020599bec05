/*
 * Parses SVG text with librsvg, keeps its size, slice and pivot, and draws it to a cairo context,
 * a PNG or raw pixels. The project's own sources come in through readArtSvgText(), which fills
 * roles and then palette colours before anything is parsed. A document owns one reference to its
 * librsvg handle, which moves pass on and the destructor releases. Both pixel outputs take their
 * surface size from pixelWidth() and pixelHeight() and draw through render().
 */
#include "tools/bake/Svg.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <sstream>

#include "base/SearchPaths.h"
#include "tools/bake/Palette.h"
#include "tools/bake/Stage.h"

namespace hm::bake {
namespace {

// Reads N numbers separated by white space and gives nothing if one is missing: for N = 4, "4 4 4"
// fails, and so does "4,4,4,4", because reading stops at the comma. Whatever follows the last
// number is not read.
template <size_t N>
std::optional<std::array<float, N>> numbers(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  std::istringstream in(*text);
  std::array<float, N> out{};
  for (float& value : out) {
    if (!(in >> value)) return std::nullopt;
  }
  return out;
}

Status cairoStatus(cairo_surface_t* surface, const std::string& what) {
  const cairo_status_t status = cairo_surface_status(surface);
  if (status == CAIRO_STATUS_SUCCESS) return {};
  return fail(what + ": " + cairo_status_to_string(status));
}

}  // namespace

// Searches the text of the first <svg tag up to its first '>', without an XML parser. Only the
// form name="value" is found, with double quotes and no spaces around the equals sign.
std::optional<std::string> rootAttribute(const std::string& svg, const std::string& name) {
  const size_t start = svg.find("<svg");
  if (start == std::string::npos) return std::nullopt;
  const size_t end = svg.find('>', start);
  const std::string tag =
      svg.substr(start, end == std::string::npos ? std::string::npos : end - start);
  for (size_t at = tag.find(name); at != std::string::npos; at = tag.find(name, at + 1)) {
    // Both ends of the hit are checked, so a search for "width" passes over "stroke-width" and
    // goes on to the next hit.
    const bool whole = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1])) &&
                       tag.compare(at + name.size(), 2, "=\"") == 0;
    if (!whole) continue;
    const size_t open = at + name.size() + 2;
    const size_t close = tag.find('"', open);
    if (close == std::string::npos) return std::nullopt;
    return tag.substr(open, close - open);
  }
  return std::nullopt;
}

Result<SvgDocument> SvgDocument::parse(const std::string& svg, const std::string& name) {
  GError* error = nullptr;
  RsvgHandle* handle =
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
  if (!handle) {
    std::string message = error ? error->message : "unreadable";
    if (error) g_error_free(error);
    return fail("not SVG: " + message);
  }
  SvgDocument doc;
  doc.name_ = name;
  // From here the document owns the handle, so the early returns below release it through the
  // destructor.
  doc.handle_ = handle;
  gdouble w = 0, h = 0;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) || w <= 0 || h <= 0) {
    return fail("the <svg> element needs a width and a height");
  }
  doc.width_ = w;
  doc.height_ = h;
  const auto slice = rootAttribute(svg, "data-slice");
  doc.slice_ = numbers<4>(slice);
  // A missing attribute is allowed and leaves the slice empty; one that is present but does not
  // parse is an error. The pivot follows the same rule.
  if (slice && !doc.slice_) return fail("data-slice \"" + *slice + "\" is not four numbers");
  const auto pivot = rootAttribute(svg, "data-pivot");
  doc.pivot_ = numbers<2>(pivot);
  if (pivot && !doc.pivot_) return fail("data-pivot \"" + *pivot + "\" is not two numbers");
  return doc;
}

// The members start with their defaults, so the assignment finds a null handle and has nothing to
// release.
SvgDocument::SvgDocument(SvgDocument&& other) noexcept {
  *this = std::move(other);
}

SvgDocument& SvgDocument::operator=(SvgDocument&& other) noexcept {
  if (this == &other) return *this;
  if (handle_) g_object_unref(handle_);
  name_ = std::move(other.name_);
  // The source must be left with a null handle, or its destructor would release the same reference
  // a second time.
  handle_ = std::exchange(other.handle_, nullptr);
  width_ = other.width_;
  height_ = other.height_;
  slice_ = other.slice_;
  pivot_ = other.pivot_;
  return *this;
}

SvgDocument::~SvgDocument() {
  if (handle_) g_object_unref(handle_);
}

// The small allowance stops floating-point noise from adding a pixel: 80.0000000001 stays 80,
// while 80.2 still becomes 81.
int SvgDocument::pixelWidth(double scale) const {
  return static_cast<int>(std::ceil(width_ * scale - 1e-6));
}
int SvgDocument::pixelHeight(double scale) const {
  return static_cast<int>(std::ceil(height_ * scale - 1e-6));
}

Status SvgDocument::render(cairo_t* cr, double x, double y, double scale) const {
  // The viewport keeps the exact size, not the rounded-up pixel size, so the picture is not
  // stretched to fill the last partial pixel.
  const RsvgRectangle viewport{x, y, width_ * scale, height_ * scale};
  GError* error = nullptr;
  if (!rsvg_handle_render_document(handle_, cr, &viewport, &error)) {
    std::string message = error ? error->message : "cannot draw";
    if (error) g_error_free(error);
    return fail(message);
  }
  return {};
}

Status SvgDocument::writePng(const std::filesystem::path& file, double scale) const {
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixelWidth(scale), pixelHeight(scale));
  cairo_t* cr = cairo_create(surface);
  Status status = render(cr, 0, 0, scale);
  cairo_destroy(cr);
  if (status) status = cairoStatus(surface, "drawing");
  if (status && cairo_surface_write_to_png(surface, file.c_str()) != CAIRO_STATUS_SUCCESS) {
    status = fail("cannot write " + file.filename().string());
  }
  cairo_surface_destroy(surface);
  return status;
}

Result<std::vector<uint8_t>> SvgDocument::rgba(double scale) const {
  const int w = pixelWidth(scale), h = pixelHeight(scale);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(surface);
  const Status status = render(cr, 0, 0, scale);
  cairo_destroy(cr);
  if (!status) {
    cairo_surface_destroy(surface);
    return fail(status.error());
  }
  // Pending drawing has to reach the pixel memory before it is read directly.
  cairo_surface_flush(surface);
  std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  // Cairo chooses the length of a row, so source rows are reached through the stride, while the
  // output rows are packed without gaps.
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      const uint32_t p = row[x];  // premultiplied ARGB in native order
      const uint32_t a = p >> 24;
      // Adding a / 2 rounds to the nearest value: c = 64 at a = 128 gives (16320 + 64) / 128 =
      // 128. Fully transparent pixels become 0, which also avoids a division by zero.
      const auto unpremultiply = [a](uint32_t c) { return a ? (c * 255 + a / 2) / a : 0; };
      uint8_t* o = &out[(static_cast<size_t>(y) * w + x) * 4];
      o[0] = static_cast<uint8_t>(unpremultiply((p >> 16) & 0xff));
      o[1] = static_cast<uint8_t>(unpremultiply((p >> 8) & 0xff));
      o[2] = static_cast<uint8_t>(unpremultiply(p & 0xff));
      o[3] = static_cast<uint8_t>(a);
    }
  }
  cairo_surface_destroy(surface);
  return out;
}

}  // namespace hm::bake

namespace hm::bake {

Result<SvgDocument> readArtSvg(const BakeContext& context, const std::string& file,
                               const std::map<std::string, std::string>* roles) {
  Result<std::string> svg = readArtSvgText(context, file, roles);
  // The text reader's errors already begin with the file name, so they pass through as they are;
  // parse errors get it added below.
  if (!svg) return fail(svg.error());
  Result<SvgDocument> doc = SvgDocument::parse(*svg, file);
  if (!doc) return fail(file + ": " + doc.error());
  return doc;
}

Result<std::string> readArtSvgText(const BakeContext& context, const std::string& file,
                                   const std::map<std::string, std::string>* roles) {
  const auto text = readFile(context.source / file);
  if (!text) return fail(file + ": unreadable");
  std::string svg = *text;
  if (roles) {
    Result<std::string> filled = Palette::applyRoles(svg, *roles);
    if (!filled) return fail(file + ": " + filled.error());
    svg = std::move(*filled);
  }
  // Without a palette in the context, "@name" references stay in the text.
  if (context.palette) {
    Result<std::string> coloured = context.palette->apply(svg);
    if (!coloured) return fail(file + ": " + coloured.error());
    svg = std::move(*coloured);
  }
  return svg;
}

}  // namespace hm::bake
