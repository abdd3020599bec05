#pragma once
// The information panels: an activity described by its header and content, with at most one
// button that leads elsewhere (the arena, the time doors, the inn, the daily quests, the
// seven-day sign-in, the first top-up gift or the top-up screen) or makes one claim. One
// table-driven class serves every such activity; the placeholder panel is one of them.
#include <memory>

#include "app/views/activity/ActivityViewBase.h"

namespace hm {

class ActivityRewardProxy;
class ArenaProxy;
class ChargeProxy;

class ActivityInfoView : public ActivityViewBase {
 public:
  enum class Action {
    None,
    Arena,
    BetaReward,
    LoginSign,
    TimeDoor,
    FirstCharge,
    Inn,
    QuestDaily,
    Placeholder,
  };
  struct Spec {
    const char* kClass;
    const char* layout;
    bool fullHeader;  // subtitle and background besides title and content
    DateLine line;
    Action action;
  };
  static const Spec kSpecs[];

  explicit ActivityInfoView(const Spec& spec) : spec_(spec) {}
  void onCreate() override;
  using ActivityViewBase::update;
  void update(const ActivityConfig& row) override;

 private:
  void act();

  const Spec& spec_;
  std::shared_ptr<ActivityRewardProxy> rewards_;
  std::shared_ptr<ArenaProxy> arena_;
  std::shared_ptr<ChargeProxy> charge_;
  int64_t frames_ = 0;
};

}  // namespace hm
