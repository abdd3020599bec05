#pragma once
// The small bar over a unit's head: an outlined trough and a fill (green for the player's
// side, red for the other, blue for experience), with a pale band that follows a loss down.
#include "engine/scene/Node.h"

namespace hm {

class UnitBar : public Node {
 public:
  enum class Kind { Friend, Foe, Experience };
  static constexpr float kWidth = 60;
  static constexpr float kHeight = 7;

  explicit UnitBar(Kind kind, float width = kWidth, float height = kHeight);
  void setPercent(float percent);
  float percent() const { return percent_; }
  // One frame of the loss band.
  void step();
  void draw(Renderer& renderer, const DrawState& state) override;

 private:
  Kind kind_;
  float width_;
  float height_;
  float percent_ = 100;
  float trail_ = 100;
};

}  // namespace hm
