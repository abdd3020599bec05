#pragma once
// A feature button of the castle's kind, as the region map's sides wear them: an optional
// looping animation centred on the button, livelier while the button's red dot shows, and a
// touch that springs the button back to its size when the finger lifts, then acts.
//
//   CastleButton::init(*widget("btnDaily"), "btn_quest_daily", [this] { openDaily(); });
//   CastleButton::setBadged(*widget("btnDaily"), true);  // the animation runs
#include <functional>
#include <string>
#include <string_view>

namespace hm {

class SkeletonNode;
class Widget;

class CastleButton {
 public:
  static constexpr double kRelease = 0.05;  // seconds to spring back
  static constexpr int kAnimationTag = 1003;
  static constexpr const char* kIdle = "animation";
  static constexpr const char* kBadged = "run";
  static constexpr const char* kCalm = "stand";

  // The rig of a castle-button animation.
  static std::string rigOf(std::string_view animation) { return "hub/" + std::string(animation); }
  // Wires the button (its child "Button" when it has one); with an animation name, the
  // animation loops its idle clip over it. The animation, or none.
  static SkeletonNode* init(Widget& button, std::string_view animation,
                            std::function<void()> action);
  // A raised badge makes the animation run, a lowered one calms it.
  static void setBadged(Widget& button, bool raised);
  static SkeletonNode* animationOf(const Widget& button);
};

}  // namespace hm
