#pragma once
// The lottery panels, gold and diamonds: numbered stages, each with a VIP requirement, a
// price and a prize shown, drawn one after another until they run out. The panel shows the
// current stage, leads a player below its VIP level to the top-up screen, and on a draw
// plays the chest's opening before the reward popup. The server decides every draw.
#include <memory>
#include <vector>

#include "app/frame/WeakNode.h"
#include "app/proxys/activity/ActivityRewardProxy.h"
#include "app/views/activity/ActivityViewBase.h"

namespace hm {

class ChargeProxy;
class SkeletonNode;
struct ActivityLotteryRow;

class ActivityLotteryView : public ActivityViewBase {
 public:
  struct Spec {
    const char* kClass;
    int stages;  // the catalog of the stage rows
    RewardCatalog record;
    bool stone;  // paid and shown in diamonds, else gold
    const char* rig;
  };
  static const Spec kSpecs[];

  explicit ActivityLotteryView(const Spec& spec) : spec_(spec) {}
  void onCreate() override;
  using ActivityViewBase::update;
  void update(const ActivityConfig& row) override;

  // Recomputes the current stage and redraws.
  void show();
  const ActivityLotteryRow* stage() const { return stage_; }
  bool drawAllowed() const { return drawAllowed_; }

 private:
  void drawStage();
  void drawn(const Value& reply);
  SkeletonNode* addChest();

  const Spec& spec_;
  std::shared_ptr<ActivityRewardProxy> proxy_;
  std::shared_ptr<ChargeProxy> charge_;
  std::vector<const ActivityLotteryRow*> stages_;
  const ActivityLotteryRow* stage_ = nullptr;
  Value reply_;
  bool drawAllowed_ = true;
  WeakNode<SkeletonNode> chest_;
};

}  // namespace hm
