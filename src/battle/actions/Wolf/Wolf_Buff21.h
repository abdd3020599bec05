#pragma once
// The end of the Wolf's transformation: back to the "Wolf" skeleton through "skill0 end",
// then the buff row's recovery time, during which the unit takes no action.
#include "battle/BuffBase.h"

namespace hm {

class Wolf_Buff21 : public BuffBase {
 public:
  using BuffBase::BuffBase;

 protected:
  void onEnd() override;
};

}  // namespace hm
