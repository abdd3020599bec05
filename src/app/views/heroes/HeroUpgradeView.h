#pragma once
// The feeding dialog: the player picks a level with a stepper and the dialog works out how
// many of each experience potion it takes, then sends them in one request through the hero
// screen's service. A hero is fed no further than one level below the team.
#include <memory>
#include <optional>

#include "app/frame/ViewBase.h"
#include "app/views/heroes/FeedingPlan.h"

namespace hm {

class HeroProxy;
class Stepper;

class HeroUpgradeView : public ViewBase {
 public:
  static constexpr const char* kClass = "HeroUpgradeView";
  static constexpr int kPotions[FeedingPlan::kKinds] = {5021, 5022, 5023, 5024};

  struct Params {
    std::shared_ptr<HeroProxy> proxy;
    int heroId = 0;
  };

  using ViewBase::update;
  void onCreate() override;
  void update(const Params& params);
  const std::optional<FeedingPlan::Counts>& request() const { return request_; }

 private:
  FeedingPlan plan() const;
  void allocate(int level);
  void showAmount(int level);
  void send();

  std::shared_ptr<HeroProxy> proxy_;
  Stepper* stepper_ = nullptr;
  int heroId_ = 0;
  std::optional<FeedingPlan::Counts> request_;
};

}  // namespace hm
