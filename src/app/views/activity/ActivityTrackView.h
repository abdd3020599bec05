#pragma once
// The reward track panels, one table-driven class for nine activities: seven progress
// tracks (today's, the limited and the total top-up, the diamonds spent, team level, battle
// power and tower floor), the continuous login track and the day-login gift. A track lists
// its tiers with their rewards, the player's progress and each tier's state, the unclaimed
// first; a reached tier is claimed through the shared activity reward service, and the panel
// redraws when the service announces the claim. The server decides every claim.
#include <memory>
#include <string>
#include <vector>

#include "app/proxys/activity/ActivityRewardProxy.h"
#include "app/views/activity/ActivityViewBase.h"

namespace hm {

class ChargeProxy;
class TableView;

class ActivityTrackView : public ActivityViewBase {
 public:
  enum class Member {
    DailyCharge,
    LimitCharge,
    TotalCharge,
    TotalConsume,
    Level,
    PowerReward,
    TowerReward,
    LoginReward,
    DayLogin,
  };
  // What tells one member from another.
  struct Spec {
    const char* kClass;
    Member member;
    RewardCatalog catalog;
    bool flags;  // claim flags by position; otherwise claimed up to the record's `sort`
    bool topUp;  // leads to the top-up screen and follows payments
    void (ActivityTrackView::*redrawOnClaim)();  // listens for the member's claim event
  };
  static const Spec kSpecs[];

  // One tier as the panel shows it.
  struct Tier {
    int key = 0;  // what the claim sends: the tier's `sort`, `id` or login day
    int64_t require = 0;
    std::string reward;
    std::string desc;
    bool claimed = false;
    int order = 0;  // the place among the member's rows; claimed tiers come after all others
  };

  explicit ActivityTrackView(const Spec& spec) : spec_(spec) {}
  void onCreate() override;
  using ActivityViewBase::update;
  void update(const ActivityConfig& row) override;

  // Rebuilds the tiers from the tables and the claim record, and redraws.
  void show();
  const std::vector<Tier>& tiers() const { return tiers_; }
  int64_t progress() const;
  // Whether the once-a-day claim of the login track is open today.
  bool claimOpenToday() const;

 private:
  template <class Event>
  void redrawOn();
  void collectTiers(const Value& record);
  void fillRow(Widget& row, size_t index);
  void fillIcons(Widget& row, const std::string& reward, int slots, const char* prefix);
  void claim(const Tier& tier, Widget& button);
  void showDayLogin();

  const Spec& spec_;
  std::shared_ptr<ActivityRewardProxy> proxy_;
  std::shared_ptr<ChargeProxy> charge_;
  std::vector<Tier> tiers_;
  TableView* table_ = nullptr;
  int64_t progress_ = 0;
};

}  // namespace hm
