#pragma once
// The egg smashing panel: three eggs wobble out of step; a touch smashes one, the server
// decides the prize, the egg breaks open and the reward popup follows. The panel also shows
// how many golden hammers the player holds.
#include <memory>

#include "app/views/activity/ActivityViewBase.h"

namespace hm {

class ActivityRewardProxy;
class SkeletonNode;

class ActivitySmashingEggsView : public ActivityViewBase {
 public:
  static constexpr const char* kClass = "activity/ActivitySmashingEggsView";
  static constexpr int kEggs = 3;
  static constexpr int kHammer = 2007;

  void onCreate() override;
  using ActivityViewBase::update;
  void update(const ActivityConfig& row) override;
  // Redraws the hammer count.
  void show();
  bool idle() const { return idle_; }

 private:
  SkeletonNode* egg(int number);
  void smash(int number);
  void broken(int number);
  void wobble(SkeletonNode& egg, bool offset);

  std::shared_ptr<ActivityRewardProxy> proxy_;
  int touched_ = 0;
  Value reply_;
  bool idle_ = true;
};

}  // namespace hm
