/*
 * Measures a figure's idle reach by stepping its stand clip through evenly spaced poses and
 * uniting their boxes.
 */
#include "app/views/map/StandReach.h"

#include <algorithm>

#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonNode.h"

namespace hm {

namespace {

constexpr const char* kStand = "stand";
constexpr int kReachSamples = 8;  // poses of the stand clip looked at for its reach

}  // namespace

Rect standReach(SkeletonNode& figure) {
  figure.play(kStand, true);
  Rect box = figure.poseBounds();
  float duration = 0;
  if (figure.skeleton()) {
    for (const Clip& clip : figure.skeleton()->data().clips) {
      if (clip.name == kStand) duration = clip.duration;
    }
  }
  // A clip of 2 seconds is sampled every 0.25 seconds. Without a skeleton or a stand clip the
  // duration stays 0, and the box of the first pose is the answer.
  for (int sample = 1; sample <= kReachSamples && duration > 0; ++sample) {
    figure.advance(duration / kReachSamples);
    const Rect now = figure.poseBounds();
    // An empty box still has an origin, which would stretch the union.
    if (now.width <= 0 || now.height <= 0) continue;
    const float left = std::min(box.left(), now.left());
    const float bottom = std::min(box.bottom(), now.bottom());
    box = {left, bottom, std::max(box.right(), now.right()) - left,
           std::max(box.top(), now.top()) - bottom};
  }
  figure.play(kStand, true);
  return box;
}

}  // namespace hm
