/*
 * Runs a smash as a chain of callbacks. A tap sends the request, the success event stores the
 * reply and plays the open clip on the touched egg, and the end of that clip shows the reward and
 * sets the egg wobbling again. idle_ is false from the reply until the opening ends, and taps in
 * that time are dropped.
 */
#include "app/views/activity/ActivitySmashingEggsView.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/models/Item.h"
#include "app/models/Role.h"
#include "app/proxys/activity/ActivityRewardProxy.h"
#include "base/Random.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/ui/Text.h"

namespace hm {

HM_REGISTER_SCREEN(ActivitySmashingEggsView);

namespace {
constexpr int kEggTag = 111;
constexpr int kEggZ = 1001;
constexpr const char* kRig = "activity/eggs";
constexpr const char* kStand = "stand";
constexpr const char* kOpen = "open";
constexpr float kOffsetSeconds = 0.35f;  // how far out of step a wobble starts
}  // namespace

void ActivitySmashingEggsView::onCreate() {
  createUILayer("activity/activitySmashingEggsView");
}

// Adds the skeletons and listeners as well as filling the header, so it is meant to run once per
// panel; the activity list does so right after creating one.
void ActivitySmashingEggsView::update(const ActivityConfig& row) {
  ActivityViewBase::update(row);
  fillHeader(row, DateLine::Countdown);
  proxy_ = app().createProxy<ActivityRewardProxy>(true);
  listen(proxy_, [this](const SmashingEggsSuccess& e) {
    show();
    reply_ = e.retval;
    idle_ = false;
    if (SkeletonNode* broken = egg(touched_)) broken->play(kOpen, false);
  });
  for (int i = 1; i <= kEggs; ++i) {
    Widget* panel = widget("eggPanel" + std::to_string(i));
    auto* skeleton = panel->addChild(std::make_unique<SkeletonNode>(kRig), kEggZ);
    skeleton->setTag(kEggTag);
    skeleton->setPosition(panel->contentSize().width / 2, 0);
    // A finished stand clip starts again with a random choice of offset, so the eggs keep drifting
    // apart. The end of the open clip is what leads to the popup.
    skeleton->onComplete(skeleton->lifetime(), [this, i, skeleton](const ClipNotice& notice) {
      if (notice.clip == kStand) {
        wobble(*skeleton, app().random().chance(0.5));
      } else if (notice.clip == kOpen) {
        broken(i);
      }
    });
    // Eggs 1 and 3 start 0.35 seconds into the clip and egg 2 at its beginning.
    wobble(*skeleton, i % 2 == 1);
    panel->setTag(i);
    onTap(*panel, [this, i] { smash(i); });
  }
  show();
}

void ActivitySmashingEggsView::wobble(SkeletonNode& egg, bool offset) {
  egg.play(kStand, PlayOptions{.startTime = offset ? kOffsetSeconds : 0});
}

SkeletonNode* ActivitySmashingEggsView::egg(int number) {
  // Covers touched_ at its initial 0, before an egg has been tapped.
  if (number < 1 || number > kEggs) return nullptr;
  Node* found = widget("eggPanel" + std::to_string(number))->childByTag(kEggTag);
  return dynamic_cast<SkeletonNode*>(found);
}

void ActivitySmashingEggsView::show() {
  // A player without hammers may have no item entry at all, which reads as 0.
  const Item* hammers = role().getItemById(kHammer);
  widget<Text>("lblAmount")->setText("X " + std::to_string(hammers ? hammers->getAmount() : 0));
}

// The server decides whether a smash is allowed.
void ActivitySmashingEggsView::smash(int number) {
  if (!idle_) return;
  touched_ = number;
  proxy_->activity_smashing_eggs();
}

void ActivitySmashingEggsView::broken(int number) {
  app().showModal("GetItemsListView", reply_);
  if (SkeletonNode* whole = egg(number)) {
    // Clears the pose the open clip left behind before the stand clip takes over.
    whole->setToSetupPose();
    wobble(*whole, app().random().chance(0.5));
  }
  idle_ = true;
}

}  // namespace hm
