/*
 * Draws a share of a bar set by a percentage. Horizontal bars crop the picture, or fill a plain
 * rectangle when there is none, while radial ones build a triangle mesh with or without a picture.
 * Setters mark the bar dirty, and drawing reads the stored state without changing it.
 */
#include "engine/ui/ProgressBar.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/ui/Tint.h"

namespace hm {

ProgressBar::ProgressBar() {
  setAnchor({0.5f, 0.5f});
}

ProgressBar::ProgressBar(std::string_view picture) : ProgressBar() {
  setPicture(picture);
}

void ProgressBar::setPicture(std::string_view picture, std::optional<Insets> insets) {
  picture_.set(picture);
  // Insets mean the bar stretches, so its size is left alone. Otherwise a picture that loaded sets
  // the size, and a missing one leaves it unchanged.
  if (insets) {
    picture_.setInsets(insets);
  } else if (!picture_.empty()) {
    setContentSize(picture_.size());
  }
  markDirty();
}

void ProgressBar::setPercent(float percent) {
  // NaN is caught first because clamp would let it through, and it would then never equal the
  // stored value.
  const float clamped = std::isnan(percent) ? 0 : std::clamp(percent, 0.f, 100.f);
  if (clamped == percent_) return;
  percent_ = clamped;
  markDirty();
}

void ProgressBar::setFillColor(Color color) {
  fillColor_ = color;
  markDirty();
}

void ProgressBar::setDirection(BarDirection direction) {
  direction_ = direction;
  markDirty();
}

void ProgressBar::draw(Renderer& renderer, const DrawState& state) {
  if (percent_ <= 0) return;
  const float f = percent_ / 100;
  if (picture_.empty() && direction_ != BarDirection::Radial) {
    const Rect box = localBounds();
    const Color c = modulate(fillColor_, state.color);
    // A bar 200 wide at 25% fills 50 points, starting at 0 from the left or at 150 from the right.
    const float w = box.width * f;
    renderer.fillRect(
        {direction_ == BarDirection::LeftToRight ? 0 : box.width - w, 0, w, box.height},
        state.world, c);
    return;
  }
  switch (direction_) {
    case BarDirection::LeftToRight:
      picture_.drawPart(renderer, localBounds(), {0, 0}, {f, 1}, state.world, state.color);
      break;
    case BarDirection::RightToLeft:
      picture_.drawPart(renderer, localBounds(), {1 - f, 0}, {1, 1}, state.world, state.color);
      break;
    case BarDirection::Radial:
      drawRadial(renderer, state);
      break;
  }
}

// A fan of triangles from the centre, sweeping clockwise from the top by percent × 360°.
void ProgressBar::drawRadial(Renderer& renderer, const DrawState& state) const {
  const SpriteFrame& frame = picture_.frame();
  const Size size = contentSize();
  // Texture coordinates are fractions of the whole texture, hence the division by its pixel size.
  // Without a texture the divisor is 1 and the fill colour takes the picture's place.
  const bool textured = frame.texture != nullptr;
  const float tw = textured ? static_cast<float>(frame.texture->pixelWidth()) : 1;
  const float th = textured ? static_cast<float>(frame.texture->pixelHeight()) : 1;
  const Rect& r = frame.region;
  const Color tint = textured ? state.color : modulate(fillColor_, state.color);
  auto vertexAt = [&](float fx, float fy) {
    // fx, fy: 0..1 across the bar, y up; texture v runs down.
    return MeshVertex{{fx * size.width, fy * size.height},
                      {(r.x + fx * r.width) / tw, (r.y + (1 - fy) * r.height) / th},
                      tint};
  };
  constexpr int kSteps = 48;
  // Keeps each slice at 7.5° or less: 50% takes 24 steps, and 1% rounds up from 0.48 to one.
  const int steps = std::max(1, static_cast<int>(std::ceil(kSteps * percent_ / 100)));
  const float sweep = 2 * 3.14159265f * percent_ / 100;
  std::vector<MeshVertex> vertices{vertexAt(0.5f, 0.5f)};
  std::vector<int> indices;
  for (int i = 0; i <= steps; ++i) {
    const float a = sweep * static_cast<float>(i) / static_cast<float>(steps);
    // Project the direction onto the bar's square so the fill reaches its corners.
    const float dx = std::sin(a);
    const float dy = std::cos(a);
    // At 45° both parts are about 0.707, so reach is 0.707 too and the point lands on the corner
    // (1, 1).
    const float reach = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
    vertices.push_back(vertexAt(0.5f + dx * reach, 0.5f + dy * reach));
    // Vertex 0 is the centre and rim point i sits at index i + 1, so a triangle needs two rim
    // points and the first pass adds none.
    if (i > 0) indices.insert(indices.end(), {0, i, i + 1});
  }
  renderer.drawMesh(textured ? frame.texture.get() : nullptr, vertices, indices, state.world);
}

std::unique_ptr<Node> ProgressBar::cloneSelf() const {
  auto copy = std::make_unique<ProgressBar>();
  copyWidgetStateTo(*copy);
  copy->picture_ = picture_;
  copy->fillColor_ = fillColor_;
  copy->percent_ = percent_;
  copy->direction_ = direction_;
  return copy;
}

}  // namespace hm
