#pragma once
// The tutorial overlay: dims the screen or lays a spotlight with a 100 × 100 hole on one
// spot, points at it with a finger, shows a hint bubble and a hero's line, and moves on to
// its next step on a touch, on a guide event or on the runner's timer. It saves the player's
// tutorial progress step by step; when a server call fails it saves what its remaining steps
// would have saved, announces what they would have announced, and closes, so a player is
// never locked behind it.
#include <cstddef>
#include <vector>

#include "app/frame/ViewBase.h"
#include "base/Lifetime.h"
#include "engine/Geometry.h"

namespace hm {

class SkeletonNode;
struct HintRoom;

// The four blocking panels around a spot: what stays dark of the screen.
struct GuideHole {
  static constexpr float kHalf = 50;  // the hole is 2 × kHalf square
  Rect top, right, bottom, left;
  // Screen points of the spot, on a screen of `screen` size.
  static GuideHole around(Vec2 spot, Size screen);
};

class NavHelpView : public ViewBase {
 public:
  static constexpr const char* kClass = "NavHelpView";

  void onCreate() override;
  void update(const Value& entry) override;
  void onModalClose() override;

  // The number of the step shown next, from 1.
  size_t nextStep() const { return next_; }
  // The step on screen now; Absent before the first.
  Value shownStep() const { return next_ >= 2 ? dialogue_[next_ - 2] : Value(); }
  // Where the current spotlight points, in the scene's points.
  Vec2 spotOnScreen() const;
  bool spotlit() const { return spotlit_; }

 private:
  void showStep();
  void layOutSpot(const Value& circle);
  void shadeAround(bool shown);
  void dimScreen();
  // `again`: placed once more a moment later, over the screen under it as it has come to
  // stand (a step often starts while that screen is still being built).
  void showHint(const Value& npc, bool again = true);
  Vec2 besideSpot(Size bubble) const;
  HintRoom roomOnScreen(const Value& npc) const;
  std::vector<Rect> wordsUnder() const;
  void showLine(const Value& line);
  void showSpeaker(const Value& hero);
  void catchEvent(const std::string& name);
  void catchShow(const std::string& name);
  void endOnFailure();
  void save(const Value& save);
  void closeOverlay();
  Vec2 screenPoint(const Value& pt) const;
  float screenValue(const Value& value) const;
  void animatePointer();

  Value dialogue_ = Value::list();
  size_t next_ = 1;
  Vec2 spot_;  // in the overlay's points
  Vec2 fingerStart_;
  Size hintSize_;  // the hint bubble as the layout draws it, for one line
  bool spotlit_ = false;
  bool ended_ = false;
  // The listeners of the current dialogue on the tutorial bus; they go when it closes.
  Lifetime bus_;
};

}  // namespace hm
