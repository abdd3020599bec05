#pragma once
// One named animation of a rig: keyed bone motion, slot colours, attachment swaps, draw-order
// changes and events, each on its own timeline. Bone values are offsets from the setup pose
// (angles and positions added, scales multiplied), so that a clip written for one hero fits
// every hero on the same rig, whatever their proportions.
#include <string>
#include <string_view>
#include <vector>

#include "engine/skeleton/Curve.h"

namespace hm {

class Skeleton;

struct Rgba {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Rgba&) const = default;
};

struct BoneTimeline {
  enum class Kind { Rotate, Translate, Scale };
  Kind kind = Kind::Rotate;
  int bone = 0;
  std::vector<float> times;
  std::vector<float> values;  // one per key for Rotate, two (x, y) for Translate and Scale
  std::vector<Curve> curves;  // the curve from each key to the next
};

struct ColorTimeline {
  int slot = 0;
  std::vector<float> times;
  std::vector<Rgba> colors;
  std::vector<Curve> curves;
};

struct AttachmentTimeline {
  int slot = 0;
  std::vector<float> times;
  std::vector<std::string> names;  // empty hides the slot
};

struct DrawOrderTimeline {
  std::vector<float> times;
  std::vector<std::vector<int>> orders;  // slot indices back to front; empty: the setup order
};

struct EventKey {
  float time = 0;
  int event = 0;  // index into SkeletonData::events
  int intValue = 0;
  std::string text;
};

class Clip {
 public:
  std::string name;
  float duration = 0;
  std::vector<BoneTimeline> bones;
  std::vector<ColorTimeline> colors;
  std::vector<AttachmentTimeline> attachments;
  DrawOrderTimeline drawOrder;
  std::vector<EventKey> events;  // sorted by time

  // Poses `skeleton` at `time` seconds (clamped to the clip), blending `alpha` of the way
  // from its current pose. Discrete changes (attachments, draw order) apply once alpha
  // reaches one half, so a mix swaps pictures mid-way rather than at either end.
  void apply(Skeleton& skeleton, float time, float alpha) const;

  // Appends the events whose time lies in [from, to); `includeEnd` also takes those at `to`,
  // which is how the last instant of a one-shot clip is reached.
  void collectEvents(float from, float to, bool includeEnd,
                     std::vector<const EventKey*>& out) const;
};

}  // namespace hm
