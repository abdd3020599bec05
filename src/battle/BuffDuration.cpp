/*
 * Counts its own ticks and ignores the frame number it is given.
 */
#include "battle/BuffDuration.h"

namespace hm {

void BuffDuration::tick(int /*frame*/) {
  if (isEnd_) return;
  if (++frame_ == frameTotal_) {
    isEnd_ = true;
    eventOnRemoved();
  }
}

}  // namespace hm
