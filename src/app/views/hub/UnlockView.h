#pragma once
// The notice that a feature has just opened at the new team level: its name and picture
// under a slow glow. Any touch closes it; notices opened together stack.
#include "app/frame/ViewBase.h"

namespace hm {

class UnlockView : public ViewBase {
 public:
  static constexpr const char* kClass = "UnlockView";

  void onCreate() override;
  // {idx}: a key of the configuration's `open_level_limit_new`; without it the notice is empty.
  void update(const Value& data) override;
};

}  // namespace hm
