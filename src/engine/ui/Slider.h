#pragma once
// A value chosen by sliding a thumb along a track between a minimum and a maximum: the track
// fills up to the thumb; touching the track jumps there. Changes are told while the finger
// moves, and the release once it lifts (where screens do their work).
#include <functional>
#include <string_view>

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace hm {

class Slider : public Widget {
 public:
  Slider();

  void setPictures(std::string_view track, std::string_view fill, std::string_view thumb);
  void setRange(float minimum, float maximum);
  float minimum() const { return minimum_; }
  float maximum() const { return maximum_; }
  // Clamped to the range; no event.
  void setValue(float value);
  float value() const { return value_; }
  // Values snap to multiples of the step from the minimum (0: no snapping).
  void setStep(float step) { step_ = step; }

  void onChanged(std::function<void(float)> fn) { changedFn_ = std::move(fn); }
  void onReleased(std::function<void(float)> fn) { releasedFn_ = std::move(fn); }

  void draw(Renderer& renderer, const DrawState& state) override;

 protected:
  void touchBegan(const Touch& touch) override;
  void touchMoved(const Touch& touch) override;
  void touchEnded(const Touch& touch) override;
  void touchCancelled(const Touch& touch) override;
  std::unique_ptr<Node> cloneSelf() const override;

 private:
  void follow(Vec2 world);
  float fraction() const;

  Picture track_;
  Picture fill_;
  Picture thumb_;
  float minimum_ = 0;
  float maximum_ = 100;
  float value_ = 0;
  float step_ = 0;
  std::function<void(float)> changedFn_;
  std::function<void(float)> releasedFn_;
};

}  // namespace hm
