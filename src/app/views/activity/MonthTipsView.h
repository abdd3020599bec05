#pragma once
// The small reward detail of a calendar or seven-day cell: the reward's picture in its frame,
// its name, what it is and how many the player holds. A touch anywhere closes it.
#include "app/frame/ViewBase.h"

namespace hm {

class MonthTipsView : public ViewBase {
 public:
  static constexpr const char* kClass = "MonthTipsView";

  void onCreate() override;
  // {item_id, type}, numbers or texts.
  void update(const Value& data) override;
};

}  // namespace hm
