/*
 * Poses a skeleton from keyed timelines and picks out the events in a span of time. Clip::apply
 * clamps the time, then blends bones and colours from the values already in the skeleton, so clips
 * applied one after another layer in call order. Attachments and draw order cannot be blended and
 * are set outright. Event collection is separate and leaves the skeleton untouched.
 */
#include "engine/skeleton/Clip.h"

#include <algorithm>
#include <cmath>

#include "engine/skeleton/Skeleton.h"

namespace hm {
namespace {

// The key at or before `time` and how far (eased) the pose has moved towards the next one.
struct Span {
  size_t key = 0;
  size_t next = 0;
  float fraction = 0;
};

// Needs ascending times. With keys at 0, 1 and 3, time 2 gives key 1, next 2 and a linear fraction
// of 0.5 before easing. Outside the keys both indices name the same end key, so the pose holds
// there.
Span locate(const std::vector<float>& times, const std::vector<Curve>& curves, float time) {
  const auto after = std::upper_bound(times.begin(), times.end(), time);
  if (after == times.begin()) return {0, 0, 0};
  if (after == times.end()) return {times.size() - 1, times.size() - 1, 0};
  const size_t next = static_cast<size_t>(after - times.begin());
  const size_t key = next - 1;
  const float length = times[next] - times[key];
  const float linear = length > 0 ? (time - times[key]) / length : 1;
  return {key, next, curves[key].ease(linear)};
}

float lerp(float from, float to, float t) {
  return from + (to - from) * t;
}

void applyBone(const BoneTimeline& line, Skeleton& skeleton, float time, float alpha) {
  // locate returns index 0 even for no keys, so an empty timeline must stop here, before values
  // are read.
  if (line.times.empty()) return;
  const BoneData& setup = skeleton.data().bones[line.bone];
  BonePose& pose = skeleton.bones()[line.bone];
  const Span span = locate(line.times, line.curves, time);
  if (line.kind == BoneTimeline::Kind::Rotate) {
    const float value = lerp(line.values[span.key], line.values[span.next], span.fraction);
    const float target = setup.rotation + value;
    // Keys were interpolated as plain numbers, so 0 to 360 is a full spin; only this blend from
    // the current pose takes the nearest way.
    pose.rotation += shortestTurn(pose.rotation, target) * alpha;
    return;
  }
  const float x = lerp(line.values[2 * span.key], line.values[2 * span.next], span.fraction);
  const float y =
      lerp(line.values[2 * span.key + 1], line.values[2 * span.next + 1], span.fraction);
  if (line.kind == BoneTimeline::Kind::Translate) {
    pose.x = lerp(pose.x, setup.x + x, alpha);
    pose.y = lerp(pose.y, setup.y + y, alpha);
  } else {
    // Setup scale 2 and key 1.5 aim at 3; from a pose at 2, alpha 0.5 gives 2.5.
    pose.scaleX = lerp(pose.scaleX, setup.scaleX * x, alpha);
    pose.scaleY = lerp(pose.scaleY, setup.scaleY * y, alpha);
  }
}

void applyColor(const ColorTimeline& line, Skeleton& skeleton, float time, float alpha) {
  if (line.times.empty()) return;
  const Span span = locate(line.times, line.curves, time);
  const Rgba& a = line.colors[span.key];
  const Rgba& b = line.colors[span.next];
  const float f = span.fraction;
  Rgba& color = skeleton.slots()[line.slot].color;
  color.r = lerp(color.r, lerp(a.r, b.r, f), alpha);
  color.g = lerp(color.g, lerp(a.g, b.g, f), alpha);
  color.b = lerp(color.b, lerp(a.b, b.b, f), alpha);
  color.a = lerp(color.a, lerp(a.a, b.a, f), alpha);
}

// The last key at or before `time`, or -1 before the first key.
int heldKey(const std::vector<float>& times, float time) {
  return static_cast<int>(std::upper_bound(times.begin(), times.end(), time) - times.begin()) - 1;
}

}  // namespace

void Clip::apply(Skeleton& skeleton, float time, float alpha) const {
  time = std::clamp(time, 0.0f, duration);
  for (const BoneTimeline& line : bones) applyBone(line, skeleton, time, alpha);
  for (const ColorTimeline& line : colors) applyColor(line, skeleton, time, alpha);
  if (alpha < 0.5f) return;
  for (const AttachmentTimeline& line : attachments) {
    const int key = heldKey(line.times, time);
    if (key >= 0) skeleton.setAttachment(line.slot, line.names[key]);
  }
  const int key = heldKey(drawOrder.times, time);
  // Before the first key, or with no keys, the skeleton's present order stays.
  if (key < 0) return;
  const std::vector<int>& order = drawOrder.orders[key];
  std::vector<int>& target = skeleton.drawOrder();
  if (order.empty()) {
    for (size_t i = 0; i < target.size(); ++i) target[i] = static_cast<int>(i);
  } else {
    target = order;
  }
}

void Clip::collectEvents(float from, float to, bool includeEnd,
                         std::vector<const EventKey*>& out) const {
  for (const EventKey& key : events) {
    // The half-open range lets adjoining calls, such as 0 to 0.5 and 0.5 to 1, report a key at 0.5
    // once.
    if (key.time >= from && (key.time < to || (includeEnd && key.time == to))) {
      // These pointers refer into this clip's events, so they last only while that vector is alive
      // and unchanged.
      out.push_back(&key);
    }
  }
}

}  // namespace hm
