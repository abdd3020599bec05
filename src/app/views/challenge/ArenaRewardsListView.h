#pragma once
// The arena's rewards page: what each tier and each place on the board earns at the end of a
// season, all of it drawn by its layout; its one button closes it.
#include "app/frame/ViewBase.h"

namespace hm {

class ArenaRewardsListView : public ViewBase {
 public:
  static constexpr const char* kClass = "ArenaRewardsListView";
  void onCreate() override;
};

}  // namespace hm
