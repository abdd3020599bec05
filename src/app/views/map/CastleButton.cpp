/*
 * Wires a widget as a button that springs back on release and may carry a looping animation. init
 * hangs the figure on the button under a fixed tag, and the other methods find it again by that
 * tag, so callers need not keep a pointer.
 */
#include "app/views/map/CastleButton.h"

#include <memory>
#include <utility>

#include "engine/Director.h"
#include "engine/actions/Action.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/ui/Widget.h"

namespace hm {

namespace {
constexpr int kAnimationZ = 1;  // over the button's picture, under its red dot
}  // namespace

SkeletonNode* CastleButton::init(Widget& button, std::string_view animation,
                                 std::function<void()> action) {
  Widget* target = button.findOptional<Widget>("Button");
  if (target == nullptr) target = &button;
  // A cancelled touch springs back too, so a finger that slides off still leaves the target at
  // size 1.
  target->onTouch([target](Widget&, TouchPhase phase) {
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
      target->runAction(scaleTo(kRelease, 1));
    }
  });
  target->setTouchEnabled(true);
  target->onTap(std::move(action));
  if (animation.empty()) return nullptr;
  const std::string rig = rigOf(animation);
  if (!Director::instance().paths().exists("rigs/" + rig + ".json")) return nullptr;
  auto figure = std::make_unique<SkeletonNode>(rig);
  const Size size = button.contentSize();
  figure->setPosition({size.width / 2, size.height / 2});
  figure->play(kIdle, true);
  SkeletonNode* added = button.addChild(std::move(figure), kAnimationZ);
  added->setTag(kAnimationTag);
  return added;
}

SkeletonNode* CastleButton::animationOf(const Widget& button) {
  return dynamic_cast<SkeletonNode*>(button.childByTag(kAnimationTag));
}

void CastleButton::setBadged(Widget& button, bool raised) {
  SkeletonNode* figure = animationOf(button);
  const char* clip = raised ? kBadged : kCalm;
  // Starting the current clip again would restart it, so repeated calls with the same state leave
  // the loop running.
  if (figure != nullptr && figure->current() != clip) figure->play(clip, true);
}

}  // namespace hm
