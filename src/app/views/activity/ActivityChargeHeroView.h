#pragma once
// The daily top-up hero: a player whose top-ups of the day reach the day's requirement
// claims the day's reward, once a day. Each weekday's reward includes a hero, shown large,
// and the strip beneath names every prize hero with its weekdays.
#include <memory>
#include <string>
#include <vector>

#include "app/frame/ViewBase.h"

namespace hm {

class ActivityRewardProxy;
class ChargeProxy;
class TextTables;
struct ActivityChargeHeroRow;

class ActivityChargeHeroView : public ViewBase {
 public:
  static constexpr const char* kClass = "ActivityChargeHeroView";

  void onCreate() override;
  void update(const Value& data) override;
  // Redraws the button, the progress text and the reward items.
  void show();
  bool claimedToday() const;
  // "周一、四": the weekday characters of the days a prize hero is offered.
  static std::string weekText(const std::vector<int>& weekdays, const TextTables& texts);

 private:
  void buildPrizeStrip();

  std::shared_ptr<ActivityRewardProxy> proxy_;
  std::shared_ptr<ChargeProxy> charge_;
  const ActivityChargeHeroRow* today_ = nullptr;
};

}  // namespace hm
