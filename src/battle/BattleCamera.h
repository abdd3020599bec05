#pragma once
// The camera of the battle road: the road's x (0 or less; the road point at the screen's left
// edge is minus it), moved toward the fight's centre by at most one step a frame, and held
// while a zoom runs. Target rules that look at the screen read it, so it lives in the battle.
namespace hm {

class FightCore;

class BattleCamera {
 public:
  double roadX() const { return roadX_; }
  void setRoadX(double x) { roadX_ = x; }
  // The step the road moved this frame (the scene moves its parallax layers by it).
  double lastStep() const { return lastStep_; }
  bool zooming() const { return zoomLeft_ > 0; }
  // A zoom of in + hold + out frames; ignored while one runs. True when it starts.
  bool startZoom(int frames);
  void update(const FightCore& fight);

 private:
  double roadX_ = 0;
  double lastStep_ = 0;
  int zoomLeft_ = 0;
};

}  // namespace hm
