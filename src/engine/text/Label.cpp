/*
 * Breaks text into lines, paints them into one texture and places that texture in the node's box.
 * relayout() measures in points when the text or a style that affects size changes; render() makes
 * the texture in pixels, and waits until draw() needs it. renderedDensity_ links the two: 0 marks
 * the texture as stale, any other value is the pixels per point it was made for. Glyph widths
 * depend on that density as well, so draw() lays out again before rendering when it has changed.
 */
#include "engine/text/Label.h"

#include <SDL.h>

#include <fmt/format.h>

#include <cmath>
#include <cstdint>

#include "engine/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/text/FontCache.h"
#include "engine/text/GlyphMask.h"
#include "engine/text/LineBreaker.h"
#include "engine/text/RenderedTexts.h"

namespace hm {
namespace {

struct Metrics {
  FontKey font;
  float pixelsPerPoint = 1;
  float width(std::string_view text) const {
    return static_cast<float>(Director::instance().fonts().textWidth(font, text)) / pixelsPerPoint;
  }
  float lineHeight() const {
    return static_cast<float>(Director::instance().fonts().lineSkip(font)) / pixelsPerPoint;
  }
};

uint32_t packed(Color c) {
  return (static_cast<uint32_t>(c.r) << 24) | (static_cast<uint32_t>(c.g) << 16) |
         (static_cast<uint32_t>(c.b) << 8) | c.a;
}

// The key leaves the outline at 0, since outlines are grown from the filled glyphs. The size is
// rounded as in render(), so both use the same font size.
Metrics metricsFor(const TextStyle& style, float pixelsPerPoint) {
  return {{faceForName(style.font), static_cast<int>(std::lround(style.size * pixelsPerPoint))},
          pixelsPerPoint};
}

// The glyphs are drawn once. A plain line is blitted as the font drew it; otherwise the shadow
// and the outline are painted through the glyphs' coverage (grown by the outline's width), and
// the glyphs go over them in the text's colour.
void drawLine(SDL_Surface& canvas, const std::string& line, const TextStyle& style, FontKey font,
              int outline, SDL_Point at, SDL_Point shadow) {
  // Drawn opaque so that the surface's alpha is pure coverage; the text's own alpha is applied
  // once, when the coverage is painted. That is also why the direct blit below requires an alpha
  // of 255.
  const Color opaque{style.color.r, style.color.g, style.color.b, 255};
  SDL_Surface* glyphs = Director::instance().fonts().render(font, line, opaque);
  if (!glyphs) return;
  const bool shaded = shadow.x != 0 || shadow.y != 0;
  if (outline == 0 && !shaded && style.color.a == 255) {
    SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
    SDL_Rect place{at.x, at.y, glyphs->w, glyphs->h};
    SDL_BlitSurface(glyphs, nullptr, &canvas, &place);
    SDL_FreeSurface(glyphs);
    return;
  }
  const GlyphMask coverage = GlyphMask::ofSurface(*glyphs);
  SDL_FreeSurface(glyphs);
  const GlyphMask edge = outline > 0 ? coverage.grown(outline) : coverage;
  if (shaded) {
    // The grown mask has `outline` extra pixels on every side, so it starts that much further left
    // and up to keep its glyphs in line with the text. Shadow, outline and glyphs go down in that
    // order, each over the one before.
    edge.paint(canvas, style.shadowColor, at.x + shadow.x - outline, at.y + shadow.y - outline);
  }
  if (outline > 0) edge.paint(canvas, style.outlineColor, at.x - outline, at.y - outline);
  coverage.paint(canvas, style.color, at.x, at.y);
}

}  // namespace

Label::Label() {
  setAnchor({0.5f, 0.5f});
}

Label::Label(std::string text, float size, std::string font) : Label() {
  style_.size = size;
  style_.font = std::move(font);
  text_ = std::move(text);
  relayout();
}

void Label::setText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  relayout();
}

void Label::setStyle(const TextStyle& style) {
  style_ = style;
  relayout();
}

void Label::setFontSize(float size) {
  style_.size = size;
  relayout();
}

void Label::setFont(std::string font) {
  style_.font = std::move(font);
  relayout();
}

void Label::setTextColor(Color color) {
  if (style_.color == color) return;
  style_.color = color;
  // A colour changes no measurement, so the lines stand and only the texture is made again.
  renderedDensity_ = 0;
  markDirty();
}

void Label::setOutline(Color color, float width) {
  style_.outlineColor = color;
  style_.outline = width;
  relayout();
}

void Label::setShadow(Color color, Vec2 offset) {
  style_.shadowColor = color;
  style_.shadowOffset = offset;
  relayout();
}

void Label::setWrapWidth(float width) {
  wrapWidth_ = width;
  relayout();
}

void Label::setBox(Size box) {
  box_ = box;
  wrapWidth_ = box.width;
  relayout();
}

void Label::setAlign(TextAlign align, VerticalAlign vertical) {
  align_ = align;
  vertical_ = vertical;
  // The horizontal alignment of the lines is painted into the texture, so it has to be made again;
  // the vertical one is applied in draw().
  renderedDensity_ = 0;
  markDirty();
}

Size Label::measure() const {
  return measured_;
}

int Label::lineCount() const {
  return static_cast<int>(lines_.size());
}

void Label::relayout() {
  const float ppp = Director::instance().pixelsPerPoint();
  measuredDensity_ = ppp;
  const Metrics metrics = metricsFor(style_, ppp);
  lines_ = breakLines(text_, wrapWidth_, [&](std::string_view s) { return metrics.width(s); });
  float widest = 0;
  for (const auto& line : lines_) widest = std::max(widest, metrics.width(line));
  // The outline adds to both sides but the shadow to one: an outline of 2 with a shadow offset of
  // 3 needs 7 points.
  const float pad = style_.outline * 2 + std::fabs(style_.shadowOffset.x);
  const float lineHeight = metrics.lineHeight() + style_.lineSpacing;
  // Spacing goes between lines and not after the last: three lines of 20 with a spacing of 4 take
  // 24 * 3 - 4 = 68 points.
  measured_ = {std::ceil(widest + pad),
               std::ceil(lineHeight * lines_.size() - style_.lineSpacing + style_.outline * 2 +
                         std::fabs(style_.shadowOffset.y))};
  // A box may fix one side only (a height, with the width still to come from margins): the
  // side that is set stands, the other follows the text.
  setContentSize({box_.width > 0 ? box_.width : measured_.width,
                  box_.height > 0 ? box_.height : measured_.height});
  renderedDensity_ = 0;
  markDirty();
}

void Label::render(float ppp) {
  // Set before anything can fail, so a text that cannot be drawn is not tried again every frame,
  // only after a change.
  renderedDensity_ = ppp;
  texture_.reset();
  if (text_.empty()) return;
  FontCache& fonts = Director::instance().fonts();
  const FontFace face = faceForName(style_.font);
  const int pixelSize = static_cast<int>(std::lround(style_.size * ppp));
  const FontKey fill{face, pixelSize};
  if (!fonts.available(fill)) return;
  const int outline = std::max(0, static_cast<int>(std::lround(style_.outline * ppp)));
  const int shadowX = static_cast<int>(std::lround(style_.shadowOffset.x * ppp));
  // Points grow upwards and pixel rows downwards, hence the sign: an offset of -2 points at
  // density 2 puts the shadow 4 rows lower.
  const int shadowY = static_cast<int>(std::lround(-style_.shadowOffset.y * ppp));
  const int lineSkip =
      fonts.lineSkip(fill) + static_cast<int>(std::lround(style_.lineSpacing * ppp));
  const int width = static_cast<int>(std::ceil(measured_.width * ppp));
  const int height = static_cast<int>(std::ceil(measured_.height * ppp));
  // Everything that decides the pixels, so that an equal text drawn before is reused.
  std::string key = fmt::format(
      "{}|{}|{}|{}|{}|{}|{}|{}|{}|{}|{:08x}{:08x}{:08x}|{}\x1f", static_cast<int>(face), pixelSize,
      outline, shadowX, shadowY, lineSkip, width, height, static_cast<int>(align_), ppp,
      packed(style_.color), packed(style_.outlineColor), packed(style_.shadowColor), lines_.size());
  // The broken lines go into the key rather than the whole text, as one text can wrap in different
  // ways.
  for (const std::string& line : lines_) key += line + '\n';
  RenderedTexts& rendered = Director::instance().renderedTexts();
  if ((texture_ = rendered.find(key))) return;
  SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height),
                                                       32, SDL_PIXELFORMAT_RGBA32);
  if (!canvas) return;
  SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, 0, 0, 0, 0));
  // A shadow to the left or above needs room before the glyphs: with an outline of 2 and shadowX
  // of -3 they start at 5, and the shadow's edge at 5 - 3 - 2 = 0.
  const int originX = outline + std::max(0, -shadowX);
  const int originY = outline + std::max(0, -shadowY);
  for (size_t i = 0; i < lines_.size(); ++i) {
    // An empty line draws nothing but keeps its row, because y is counted from the index.
    if (lines_[i].empty()) continue;
    const int w = fonts.textWidth(fill, lines_[i]);
    const int free = width - (w + outline * 2 + std::abs(shadowX));
    const int x = originX + (align_ == TextAlign::Center  ? free / 2
                             : align_ == TextAlign::Right ? free
                                                          : 0);
    const int y = originY + static_cast<int>(i) * lineSkip;
    drawLine(*canvas, lines_[i], style_, fill, outline, {x, y}, {shadowX, shadowY});
  }
  texture_ = Director::instance().textures().fromSurface(canvas, ppp);
  SDL_FreeSurface(canvas);
  rendered.keep(key, texture_);
}

void Label::draw(Renderer& renderer, const DrawState& state) {
  if (text_.empty()) return;
  const float ppp = renderer.pixelsPerPoint();
  if (measuredDensity_ != ppp) relayout();  // glyph widths change with the pixel size
  // relayout() resets renderedDensity_ to 0, so checking it second renders the new lines in the
  // same frame.
  if (renderedDensity_ != ppp) render(ppp);
  if (!texture_) return;
  const Size box = contentSize();
  float x = 0;
  float y = 0;
  if (box.width > measured_.width) {
    const float free = box.width - measured_.width;
    x = align_ == TextAlign::Center ? free / 2 : align_ == TextAlign::Right ? free : 0;
  }
  // The local origin is at the bottom: in a box 100 high, a text of 40 sits at 60 for top, 30 for
  // middle and 0 for bottom. A text larger than the box stays at 0.
  if (box.height > measured_.height) {
    const float free = box.height - measured_.height;
    y = vertical_ == VerticalAlign::Middle   ? free / 2
        : vertical_ == VerticalAlign::Bottom ? 0
                                             : free;
  }
  const Rect dest{x, y, texture_->size().width, texture_->size().height};
  const Rect region{0, 0, static_cast<float>(texture_->pixelWidth()),
                    static_cast<float>(texture_->pixelHeight())};
  renderer.drawTexture(*texture_, region, dest, state.world, state.color);
}

std::unique_ptr<Node> Label::cloneSelf() const {
  auto copy = std::make_unique<Label>();
  copyNodeStateTo(*copy);
  copy->text_ = text_;
  copy->style_ = style_;
  copy->wrapWidth_ = wrapWidth_;
  copy->box_ = box_;
  copy->align_ = align_;
  copy->vertical_ = vertical_;
  // Runs after the fields are copied, since it derives the lines, the measured size and the
  // content size from them. The copy starts without a texture and gets one on its first draw.
  copy->relayout();
  return copy;
}

}  // namespace hm
