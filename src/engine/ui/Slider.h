#pragma once
// A value chosen by sliding a thumb along a track between a minimum and a maximum: the track
// fills up to the thumb; touching the track jumps there. Changes are told while the finger
// moves, and the release once it lifts (where screens do their work).
#include <string_view>

#include "engine/ui/Picture.h"
#include "engine/ui/RangedWidget.h"

namespace hm {

class Slider : public RangedWidget<float> {
 public:
  Slider();

  void setPictures(std::string_view track, std::string_view fill, std::string_view thumb);
  // Values snap to multiples of the step from the minimum (0: no snapping).
  void setStep(float step) { step_ = step; }

  void draw(Renderer& renderer, const DrawState& state) override;

 protected:
  void touchBegan(const Touch& touch) override;
  void touchMoved(const Touch& touch) override;
  void touchEnded(const Touch& touch) override;
  void touchCancelled(const Touch& touch) override;
  std::unique_ptr<Node> cloneSelf() const override;
  float fit(float value) const override;

 private:
  void follow(Vec2 world);
  float fraction() const;

  Picture track_;
  Picture fill_;
  Picture thumb_;
  float step_ = 0;
};

}  // namespace hm
