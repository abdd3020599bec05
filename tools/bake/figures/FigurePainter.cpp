/*
 * Poses a figure's skeleton at one moment of a clip and paints it, from the figure's own pictures,
 * into portrait PNGs. pose() has to come first: it builds the skeleton that bounds() measures and
 * paint() draws. paintPortraits() poses once, derives a head frame and a half-length frame from
 * the measured bounds, and paints each at two densities. The painter keeps a pointer to the
 * figure, so the figure must outlive it.
 */
#include "tools/bake/figures/FigurePainter.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "base/Json.h"
#include "base/SearchPaths.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonLoader.h"
#include "tools/bake/Palette.h"
#include "tools/bake/Stage.h"
#include "tools/bake/Svg.h"

namespace hm::bake {
namespace {

namespace fs = std::filesystem;

// Sizes of the two portraits, in points.
constexpr int kHeadSize = 100;
constexpr int kHalfWidth = 200, kHalfHeight = 240;

const SvgDocument* pictureOf(const BakedFigure& figure, const std::string& frame) {
  for (const SheetPicture& p : figure.pictures) {
    if (p.frame == frame) return &p.svg;
  }
  return nullptr;
}

// The cairo matrix that takes a part's SVG units to picture pixels: SVG y runs down, the
// skeleton's up; `place` puts the attachment's centre in skeleton space.
cairo_matrix_t partMatrix(const Affine& place, const RegionAttachment& region,
                          const SvgDocument& svg, const Rect& area, double scale) {
  const double sx = region.width / svg.width(), sy = region.height / svg.height();
  const double w = region.width, h = region.height;
  const double left = area.left(), top = area.top();
  cairo_matrix_t m;
  // The SVG's top-left corner is the attachment's (-w/2, h/2), and the area's top-left corner
  // becomes pixel (0, 0). With an identity `place`, a 40 x 20 region, scale 1, left = -50 and top
  // = 30, that corner lands at x = -20 + 50 = 30 and y = 30 - 10 = 20. The minus signs on b and c
  // come from turning the y axis over.
  cairo_matrix_init(&m, scale * place.a * sx, -scale * place.b * sx, -scale * place.c * sy,
                    scale * place.d * sy,
                    scale * (-place.a * w / 2 + place.c * h / 2 + place.tx - left),
                    scale * (top + place.b * w / 2 - place.d * h / 2 - place.ty));
  return m;
}

Status paintSlot(cairo_t* cr, const Skeleton& skeleton, int slot, const BakedFigure& figure,
                 const Rect& area, double scale) {
  const SlotPose& pose = skeleton.slots()[slot];
  // An empty or fully transparent slot counts as painted, and is skipped before the lookup, so it
  // needs no picture.
  if (!pose.attachment || pose.color.a <= 0) return {};
  const RegionAttachment& region = *pose.attachment;
  const SvgDocument* svg = pictureOf(figure, region.region);
  if (!svg) return fail("no picture for " + region.region);
  // The attachment's own offset, turn and scale apply first, then the bone's world transform.
  const Affine place =
      skeleton.bones()[skeleton.data().slots[slot].bone].world *
      boneTransform(region.x, region.y, region.rotation, region.scaleX, region.scaleY);
  const cairo_matrix_t m = partMatrix(place, region, *svg, area, scale);
  // librsvg refuses some turned viewports, so the part is drawn upright at the size it will
  // have, then placed as an image.
  const double size = std::sqrt(std::abs(m.xx * m.yy - m.xy * m.yx)) * 2;
  // The root of the determinant is the part's mean magnification, and abs() allows for mirrored
  // parts. A part enlarged 3 times each way is drawn at 6 and then halved on placing, which leaves
  // the filter spare detail when the part is turned.
  const int pw = std::max(1, static_cast<int>(std::ceil(svg->width() * size)));
  const int ph = std::max(1, static_cast<int>(std::ceil(svg->height() * size)));
  cairo_surface_t* upright = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
  cairo_t* ucr = cairo_create(upright);
  Status status = svg->render(ucr, 0, 0, size);
  cairo_destroy(ucr);
  // The group is pushed and popped even when the drawing failed, so `cr` returns to its earlier
  // state; the status is looked at only afterwards.
  cairo_push_group(cr);
  cairo_set_matrix(cr, &m);
  // Cancels the enlargement, so that the image again measures the SVG's own units, which is what
  // the matrix expects.
  cairo_scale(cr, 1 / size, 1 / size);
  cairo_set_source_surface(cr, upright, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_identity_matrix(cr);
  cairo_surface_destroy(upright);
  cairo_pattern_t* part = cairo_pop_group(cr);
  if (status) {
    const Rgba& tint = pose.color;
    if (tint.r < 1 || tint.g < 1 || tint.b < 1) {
      // The slot's colour multiplies the part, as the game's renderer does.
      cairo_push_group(cr);
      cairo_set_source(cr, part);
      cairo_paint(cr);
      cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY);
      cairo_set_source_rgb(cr, tint.r, tint.g, tint.b);
      // The tint is laid on through the part's own alpha; a plain paint would fill the whole
      // group, including the clear area around the part.
      cairo_mask(cr, part);
      cairo_pop_group_to_source(cr);
    } else {
      cairo_set_source(cr, part);
    }
    cairo_paint_with_alpha(cr, tint.a);
  }
  cairo_pattern_destroy(part);
  if (!status) return fail(region.region + ": " + status.error());
  return status;
}

// "#rrggbb" from a palette name, a colour role of the recipe or a colour.
std::string resolveColour(const BakeContext& context, const BakedFigure& figure, std::string name) {
  // Follows a chain of names: a role that gives "@ink" becomes "$role", "@ink", "#rrggbb" in two
  // steps. The limit of three also ends roles that name each other in a circle. An unknown name,
  // or a chain not finished by then, comes back empty.
  for (int depth = 0; depth < 3; ++depth) {
    if (!name.empty() && name[0] == '$') {
      auto role = figure.roles.find(name.substr(1));
      name = role == figure.roles.end() ? "" : role->second;
    } else if (!name.empty() && name[0] == '@' && context.palette) {
      name = context.palette->colour(name.substr(1));
    }
  }
  return name.size() == 7 && name[0] == '#' ? name : "";
}

void setColour(cairo_pattern_t* pattern, double offset, const std::string& hex) {
  const Color c = Color::fromHex(hex.c_str());
  cairo_pattern_add_color_stop_rgb(pattern, offset, c.r / 255.0, c.g / 255.0, c.b / 255.0);
}

std::vector<std::string> texts(const Value& list) {
  std::vector<std::string> out;
  for (const Value& item : list.items()) out.push_back(item.text());
  return out;
}

}  // namespace

FigurePainter::FigurePainter(FigurePainter&&) noexcept = default;
FigurePainter::~FigurePainter() = default;

Result<FigurePainter> FigurePainter::pose(const BakeContext& context, const BakedFigure& figure,
                                          const std::string& clip, float time) {
  Value rig = figure.full;
  // The figure's own clips are taken out of the working copy before the skeleton is loaded, and
  // are added after the shared set.
  const Value own = rig["clips"];
  rig.erase("clips");
  Result<std::shared_ptr<SkeletonData>> data = SkeletonLoader::fromValue(rig);
  if (!data) return fail("posing: " + data.error());
  if (rig.has("clipSet")) {
    const std::string file = "res/rigs/clips/" + rig["clipSet"].text() + ".json";
    const auto text = readFile(context.source / file);
    Result<Value> clips = parseJson(text.value_or(""));
    if (!clips) return fail(file + ": " + clips.error());
    if (Status s = SkeletonLoader::addClips(**data, *clips, {.skipMissing = true}); !s)
      return fail(file + ": " + s.error());
  }
  if (Status s = SkeletonLoader::addClips(**data, own); !s) return fail(s.error());
  FigurePainter painter;
  painter.figure_ = &figure;
  painter.skeleton_ = std::make_unique<Skeleton>(*data);
  painter.skeleton_->setToSetupPose();
  // A clip name that is not found is no error: the figure stays in its setup pose.
  if (const Clip* found = (*data)->findClip(clip)) found->apply(*painter.skeleton_, time, 1);
  // This has to follow the clip, because painting reads the bones' world transforms.
  painter.skeleton_->updateWorldTransform();
  return painter;
}

// The box around the visible attachments of the named slots, or of all slots when the list is
// empty.
Rect FigurePainter::bounds(const std::vector<std::string>& slots) const {
  // The box starts inside out, so the first corner sets all four sides. If no slot contributes, r
  // stays below l and an empty Rect is returned, which callers can tell by its width.
  float l = 1e9f, b = 1e9f, r = -1e9f, t = -1e9f;
  const SkeletonData& data = skeleton_->data();
  for (size_t i = 0; i < data.slots.size(); ++i) {
    if (!slots.empty() && std::find(slots.begin(), slots.end(), data.slots[i].name) == slots.end())
      continue;
    Vec2 corners[4];
    if (!skeleton_->attachmentCorners(static_cast<int>(i), corners)) continue;
    if (skeleton_->slots()[i].color.a <= 0) continue;
    for (const Vec2& p : corners) {
      l = std::min(l, p.x), r = std::max(r, p.x), b = std::min(b, p.y), t = std::max(t, p.y);
    }
  }
  if (r < l) return {};
  return {l, b, r - l, t - b};
}

Status FigurePainter::paint(const fs::path& png, const Rect& area, int width, int height,
                            float density, const Backdrop& backdrop) const {
  const int pw = static_cast<int>(width * density), ph = static_cast<int>(height * density);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
  cairo_t* cr = cairo_create(surface);
  if (!backdrop.inner.empty()) {
    // Rounded corners, so that no corner shows outside the round frames it sits in.
    const double r = std::min(pw, ph) * 0.12;
    // Four quarter circles, joined by the straight edges that cairo adds between them. The clip
    // stays in force for the slots painted later, so the figure is cut by the same rounded
    // corners.
    cairo_new_sub_path(cr);
    cairo_arc(cr, pw - r, r, r, -M_PI / 2, 0);
    cairo_arc(cr, pw - r, ph - r, r, 0, M_PI / 2);
    cairo_arc(cr, r, ph - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, r, r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
    cairo_clip(cr);
    // The glow starts from a point at 38 % of the height and reaches the outer colour on a circle
    // of 0.75 widths around the middle. In a square picture the corners are about 0.71 widths
    // away, so they fall just inside it.
    cairo_pattern_t* glow =
        cairo_pattern_create_radial(pw * 0.5, ph * 0.38, 0, pw * 0.5, ph * 0.5, pw * 0.75);
    setColour(glow, 0, backdrop.inner);
    setColour(glow, 1, backdrop.outer);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
  }
  // The width alone sets the scale, so `area` must have the same proportions as the picture, and a
  // width above zero. An area 50 units wide painted at 100 points and density 2 gives 4 pixels per
  // unit.
  const double scale = pw / area.width;
  Status status;
  for (const int slot : skeleton_->drawOrder()) {
    status = paintSlot(cr, *skeleton_, slot, *figure_, area, scale);
    // The first part that fails ends the painting; the surface is still released, and no PNG is
    // written.
    if (!status) break;
  }
  cairo_destroy(cr);
  if (status && cairo_surface_write_to_png(surface, png.c_str()) != CAIRO_STATUS_SUCCESS)
    status = fail("cannot write " + png.filename().string());
  cairo_surface_destroy(surface);
  return status;
}

// `files` must hold four paths in this order: head, head at double density, half-length,
// half-length at double density. With fewer, at() throws.
Status paintPortraits(const BakeContext& context, const BakedFigure& figure,
                      const std::vector<fs::path>& files) {
  const Value& style = figure.recipe["portrait"];
  Result<FigurePainter> painter = FigurePainter::pose(context, figure, style["pose"].text("stand"),
                                                      static_cast<float>(style["time"].number()));
  if (!painter) return fail(painter.error());
  std::vector<std::string> focus = texts(style["focus"]);
  if (focus.empty()) focus = {"head"};
  const Rect head = painter->bounds(focus);
  const Rect whole = painter->bounds({});
  // Stops here if no focus slot is visible, since a frame without width could not be scaled.
  if (head.width <= 0 || whole.width <= 0) return fail("portrait: the figure shows nothing");

  // The head, square, a little low so that the chin and shoulders show.
  const float side =
      std::max(head.width, head.height) * static_cast<float>(style["zoom"].number(0.86));
  const Vec2 centre = head.center();
  // A head box of 100 x 90 with the default zoom gives a side of 86, reaching 48.16 below the
  // centre and 37.84 above it. The recipe's shift is in skeleton units, so a positive second value
  // raises the frame and lowers the head in the picture.
  const Rect headArea{centre.x - side / 2 + static_cast<float>(style["shift"][0].number()),
                      centre.y - side * 0.56f + static_cast<float>(style["shift"][1].number()),
                      side, side};
  Backdrop backdrop;
  const Value& colours = style["background"];
  backdrop.inner = resolveColour(context, figure, colours[0].text("$cloth"));
  backdrop.outer = resolveColour(context, figure, colours[1].text("$cloth_shade"));
  // Used when the recipe's colour or the role behind it does not resolve. If the inner colour is
  // still empty after this, paint() leaves out the backdrop and the rounded corners.
  if (backdrop.inner.empty()) backdrop.inner = resolveColour(context, figure, "@parchment");
  if (backdrop.outer.empty()) backdrop.outer = resolveColour(context, figure, "@parchment_edge");
  for (int i = 0; i < 2; ++i) {
    if (Status s = painter->paint(files.at(i), headArea, kHeadSize, kHeadSize, i + 1.0f, backdrop);
        !s)
      return s;
  }
  // The upper two thirds of the figure, framed on the head.
  const float height = std::max(whole.height * 0.66f, head.height * 1.6f);
  // Keeps the 200 : 240 proportions that paint() relies on. A figure 300 high with a head 90 high
  // gives max(198, 144) = 198 for the height and 165 for the width.
  const float width = height * kHalfWidth / kHalfHeight;
  // Two parts head to one part figure: with the head at x = 30 and the figure's middle at 0, the
  // frame centres on 20.
  const float cx = (centre.x * 2 + whole.center().x) / 3;
  // The frame's upper edge lies 4 % of its height above the figure's top. With the top at 300 and
  // a height of 198, it runs from 109.92 to 307.92.
  const Rect halfArea{cx - width / 2, whole.top() + height * 0.04f - height, width, height};
  // The empty backdrop leaves these two pictures with a transparent background and square corners.
  for (int i = 0; i < 2; ++i) {
    if (Status s = painter->paint(files.at(2 + i), halfArea, kHalfWidth, kHalfHeight, i + 1.0f, {});
        !s)
      return s;
  }
  return {};
}

}  // namespace hm::bake
