/*
 * Keeps two percentages, the current fill and a trail behind it, and paints them as rectangles
 * laid over each other. setPercent moves the fill at once, step lowers the trail towards it frame
 * by frame, and draw puts the fill on top so that only the difference shows as a band.
 */
#include "app/views/battle/UnitBar.h"

#include <algorithm>

#include "app/views/battle/BattleFx.h"
#include "engine/render/Renderer.h"

namespace hm {

namespace {
constexpr float kTrailPerFrame = 3;  // percent the loss band falls each frame
}  // namespace

UnitBar::UnitBar(Kind kind, float width, float height)
    : kind_(kind), width_(width), height_(height) {
  setContentSize({width + 2, height + 2});
  setAnchor({0.5f, 0});
}

void UnitBar::setPercent(float percent) {
  percent_ = std::clamp(percent, 0.f, 100.f);
  // A gain lifts the trail with the fill, so the trail never lies below the fill.
  if (trail_ < percent_) trail_ = percent_;
  markDirty();
}

void UnitBar::step() {
  if (trail_ > percent_) {
    // A drop from 100 to 50 takes 17 steps: sixteen reach 52, and max stops the last at 50.
    trail_ = std::max(percent_, trail_ - kTrailPerFrame);
    markDirty();
  }
}

void UnitBar::draw(Renderer& renderer, const DrawState& state) {
  renderer.fillRect({0, 0, width_ + 2, height_ + 2}, state.world,
                    tinted({44, 28, 20, 230}, state.color));
  renderer.fillRect({1, 1, width_, height_}, state.world, tinted({24, 18, 16, 255}, state.color));
  if (kind_ != Kind::Experience) {
    renderer.fillRect({1, 1, width_ * trail_ / 100, height_}, state.world,
                      tinted({250, 236, 190, 255}, state.color));
  }
  Color fill{98, 196, 74, 255};
  Color gloss{168, 232, 130, 255};
  if (kind_ == Kind::Foe) {
    fill = {214, 64, 52, 255};
    gloss = {246, 132, 112, 255};
  } else if (kind_ == Kind::Experience) {
    fill = {70, 142, 226, 255};
    gloss = {146, 196, 250, 255};
  }
  const float w = width_ * percent_ / 100;
  renderer.fillRect({1, 1, w, height_}, state.world, tinted(fill, state.color));
  renderer.fillRect({1, 1 + height_ * 0.55f, w, height_ * 0.35f}, state.world,
                    tinted(gloss, state.color));
}

}  // namespace hm
