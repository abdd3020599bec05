#pragma once
// A buff that fires its periodic effect every level interval (unscaled) until its ticks are
// used up, then ends; a tick count of 0 ends it at once. Rows may name it as their script.
#include "battle/BuffBase.h"

namespace hm {

class BuffTick : public BuffBase {
 public:
  using BuffBase::BuffBase;
  void tick(int frame) override;
};

}  // namespace hm
