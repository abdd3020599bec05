#pragma once
// A bar that fills with a percentage: horizontally from either end, or radially clockwise
// from twelve o'clock (cool-downs, timers). The picture is cropped, not squeezed. Percentages
// outside 0..100 are clamped, so a hero with more experience than the level needs shows full.
#include <string_view>

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace hm {

enum class BarDirection { LeftToRight, RightToLeft, Radial };

class ProgressBar : public Widget {
 public:
  ProgressBar();
  explicit ProgressBar(std::string_view picture);

  // The bar takes the picture's size unless it has insets (then it stretches).
  void setPicture(std::string_view picture, std::optional<Insets> insets = {});
  void setPercent(float percent);
  float percent() const { return percent_; }
  // Without a picture the bar fills with this colour.
  void setFillColor(Color color);
  void setDirection(BarDirection direction);
  BarDirection direction() const { return direction_; }

  void draw(Renderer& renderer, const DrawState& state) override;

 protected:
  std::unique_ptr<Node> cloneSelf() const override;

 private:
  void drawRadial(Renderer& renderer, const DrawState& state) const;

  Picture picture_;
  Color fillColor_{234, 182, 74, 255};
  float percent_ = 0;
  BarDirection direction_ = BarDirection::LeftToRight;
};

}  // namespace hm
