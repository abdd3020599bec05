#pragma once
// A whole number stepped between a minimum and a maximum by a minus picture at the left end
// and a plus picture at the right end of its width (the amount label sits between them).
// Holding a side keeps stepping. Each change is told, and the release once the finger lifts,
// inside or outside. A side that cannot move further is shown grey.
#include <string_view>

#include "engine/ui/Picture.h"
#include "engine/ui/RangedWidget.h"

namespace hm {

class Stepper : public RangedWidget<int> {
 public:
  Stepper();
  Stepper(std::string_view minus, std::string_view plus, float width);

  void setPictures(std::string_view minus, std::string_view plus);
  void setStep(int step) { step_ = step > 0 ? step : 1; }

  bool hitTest(Vec2 world) const override;
  void draw(Renderer& renderer, const DrawState& state) override;

  static constexpr double kRepeatAfter = 0.4;
  static constexpr double kRepeatEvery = 0.08;

 protected:
  void touchBegan(const Touch& touch) override;
  void touchMoved(const Touch& touch) override;
  void touchEnded(const Touch& touch) override;
  void touchCancelled(const Touch& touch) override;
  std::unique_ptr<Node> cloneSelf() const override;

 private:
  Rect minusBox() const;
  Rect plusBox() const;
  void stepBy(int direction);
  void stopRepeat();
  void finish();

  Picture minus_;
  Picture plus_;
  Picture minusGrey_;
  Picture plusGrey_;
  int step_ = 1;
  int holding_ = 0;  // -1 minus, +1 plus, 0 none
  TimerId repeat_ = 0;
};

}  // namespace hm
