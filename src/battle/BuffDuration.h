#pragma once
// A buff that lasts exactly its level's duration in frames, unscaled by the battle's time
// scale, and then ends through its removal step. Rows may name it as their script.
#include "battle/BuffBase.h"

namespace hm {

class BuffDuration : public BuffBase {
 public:
  using BuffBase::BuffBase;
  void tick(int frame) override;
};

}  // namespace hm
