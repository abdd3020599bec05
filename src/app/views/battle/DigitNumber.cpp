/*
 * Cuts one picture of ten equal digits into glyphs while drawing. The constructor fixes the
 * digits, the advance and the content size once, and draw() only picks a slice for each digit.
 */
#include "app/views/battle/DigitNumber.h"

#include "app/views/battle/BattleArt.h"
#include "engine/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace hm {

namespace {
constexpr int kGlyphs = 10;
}  // namespace

bool DigitNumber::available(const std::string& strip) {
  return BattleArt::hasPicture(strip);
}

// The sign is dropped: -12 shows as "12". Without a director or the picture, the size stays unset
// and draw() does nothing.
DigitNumber::DigitNumber(const std::string& strip, long long value, float spacing)
    : digits_(std::to_string(value < 0 ? -value : value)) {
  if (Director::exists()) strip_ = Director::instance().textures().frame(strip);
  if (!strip_) return;
  glyphWidth_ = strip_.size.width / kGlyphs;
  advance_ = glyphWidth_ - spacing;
  // The last glyph keeps its full width: three digits 30 wide with spacing 6 take 24 * 2 + 30 =
  // 78.
  const float width = advance_ * static_cast<float>(digits_.size() - 1) + glyphWidth_;
  setContentSize({width, strip_.size.height});
  setAnchor({0.5f, 0});
}

void DigitNumber::draw(Renderer& renderer, const DrawState& state) {
  if (!strip_) return;
  // The slice is measured in the texture's region and glyphWidth_ in points; the two may differ,
  // so they are kept apart.
  const float pixelWidth = strip_.region.width / kGlyphs;
  for (size_t i = 0; i < digits_.size(); ++i) {
    const int digit = digits_[i] - '0';
    SpriteFrame glyph = strip_;
    glyph.region.x = strip_.region.x + pixelWidth * static_cast<float>(digit);
    glyph.region.width = pixelWidth;
    glyph.size.width = glyphWidth_;
    renderer.drawFrame(glyph,
                       {advance_ * static_cast<float>(i), 0, glyphWidth_, strip_.size.height},
                       state.world, state.color);
  }
}

}  // namespace hm
