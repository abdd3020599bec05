/*
 * Counted from zero, an interval of 30 and times_ of 2 fire on calls 30 and 60, and call 61 ends
 * it.
 */
#include "battle/BuffTick.h"

namespace hm {

void BuffTick::tick(int /*frame*/) {
  if (isEnd_) return;
  if (times_ <= 0) {
    isEnd_ = true;
    return;
  }
  if (++frameForTick_ >= basicInterval_) {
    eventOnTick();
    frameForTick_ = 0;
    --times_;
  }
}

}  // namespace hm
