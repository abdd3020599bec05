/*
 * Plays clips on numbered tracks, each with one current entry and a queue behind it, and poses a
 * skeleton from them. The update method moves time forward and switches entries; apply only reads
 * that state and writes the pose, so the two can be called separately. Whatever happens on a track
 * is recorded by notify in pending_, and public calls end with deliver, which runs the listeners
 * once the tracks are consistent again. Because of that, a listener may call play, queue or stop
 * on the same player.
 */
#include "engine/skeleton/AnimationPlayer.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "engine/skeleton/Skeleton.h"

namespace hm {
namespace {

// A frame that stalls for seconds must not spin through thousands of laps of a short loop.
constexpr int kMaxLapsPerUpdate = 4;
// A chain of clips that all finish inside one frame is followed this far, then next frame.
constexpr int kMaxSwitchesPerUpdate = 8;

// Moves `pose` `alpha` of the way towards `target`; pictures and draw order switch half-way.
void blendTowards(Skeleton::Pose& pose, const Skeleton::Pose& target, float alpha) {
  const auto lerp = [alpha](float a, float b) { return a + (b - a) * alpha; };
  // Both poses must come from the same skeleton, since bones and slots are paired by index with
  // the size of `pose` alone as the limit.
  for (size_t i = 0; i < pose.bones.size(); ++i) {
    BonePose& bone = pose.bones[i];
    const BonePose& to = target.bones[i];
    bone.x = lerp(bone.x, to.x);
    bone.y = lerp(bone.y, to.y);
    // Angles move by a share of the turn rather than through lerp, so the blend does not depend on
    // how the two angles are written.
    bone.rotation += shortestTurn(bone.rotation, to.rotation) * alpha;
    bone.scaleX = lerp(bone.scaleX, to.scaleX);
    bone.scaleY = lerp(bone.scaleY, to.scaleY);
  }
  for (size_t i = 0; i < pose.slots.size(); ++i) {
    Rgba& color = pose.slots[i].color;
    const Rgba& to = target.slots[i].color;
    color = {lerp(color.r, to.r), lerp(color.g, to.g), lerp(color.b, to.b), lerp(color.a, to.a)};
    if (alpha >= 0.5f) pose.slots[i].attachment = target.slots[i].attachment;
  }
  if (alpha >= 0.5f) pose.drawOrder = target.drawOrder;
}

}  // namespace

enum class AnimationPlayer::Kind : uint8_t { Start, Event, Complete, End };

// One use of a clip, playing or waiting. It owns the entry it fades out from, which lives until
// the mix time is up.
struct AnimationPlayer::Entry {
  const Clip* clip = nullptr;
  bool loop = false;
  float delay = 0;      // for a queued entry: seconds after the clip before it
  float wait = 0;       // seconds left before it starts
  float trackTime = 0;  // seconds into the clip, laps included
  float timeScale = 1;
  bool started = false;
  bool completed = false;  // a one-shot that reached its end
  bool ended = false;
  std::unique_ptr<Entry> mixingFrom;
  float mixTime = 0, mixDuration = 0;

  float clipTime() const {
    const float duration = clip->duration;
    // A clip without length would make fmod divide by zero. For a clip of 2 seconds at track time
    // 5, a loop gives 1 and a one-shot holds at 2.
    if (duration <= 0) return 0;
    if (!loop) return std::min(trackTime, duration);
    return std::fmod(trackTime, duration);
  }
};

struct AnimationPlayer::Track {
  std::unique_ptr<Entry> current;
  std::vector<std::unique_ptr<Entry>> queue;
  float nextAt = 0;  // track time of the current entry at which queue.front() takes over
};

// Held by shared pointer, so a snapshot in deliver keeps the handlers alive and still sees
// `removed` change.
struct AnimationPlayer::Listener {
  ListenerId id;
  LifetimeWatch owner;
  Kind kind;
  NoticeHandler notice;
  EventHandler event;
  bool removed = false;
};

struct AnimationPlayer::Notice {
  Kind kind;
  ClipNotice clip;
  SkeletonEvent event;
};

AnimationPlayer::AnimationPlayer(std::shared_ptr<const SkeletonData> data)
    : data_(std::move(data)) {}

AnimationPlayer::~AnimationPlayer() = default;

AnimationPlayer::Track& AnimationPlayer::track(int index) {
  // Tracks sit behind pointers, so growing the list leaves references to existing tracks valid. A
  // negative index must be refused by the caller.
  if (index >= static_cast<int>(tracks_.size())) tracks_.resize(index + 1);
  if (!tracks_[index]) tracks_[index] = std::make_unique<Track>();
  return *tracks_[index];
}

const AnimationPlayer::Track* AnimationPlayer::findTrack(int index) const {
  if (index < 0 || index >= static_cast<int>(tracks_.size())) return nullptr;
  return tracks_[index].get();
}

std::unique_ptr<AnimationPlayer::Entry> AnimationPlayer::makeEntry(std::string_view clip,
                                                                   const PlayOptions& options) {
  const Clip* found = data_->findClip(clip);
  if (!found) {
    logError("skeleton", "rig '" + data_->name + "' has no clip '" + std::string(clip) + "'");
    return nullptr;
  }
  auto entry = std::make_unique<Entry>();
  entry->clip = found;
  entry->loop = options.loop;
  // Negative delays and start times count as 0.
  entry->delay = std::max(0.0f, options.delay);
  entry->wait = entry->delay;
  entry->trackTime = std::max(0.0f, options.startTime);
  entry->timeScale = options.timeScale;
  return entry;
}

bool AnimationPlayer::play(std::string_view clip, const PlayOptions& options) {
  if (options.track < 0) return false;
  // The entry is made before the track is touched, so an unknown clip name leaves what is playing
  // and queued as it was.
  std::unique_ptr<Entry> entry = makeEntry(clip, options);
  if (!entry) return false;
  Track& target = track(options.track);
  target.queue.clear();
  replace(target, options.track, std::move(entry));
  deliver();
  return true;
}

bool AnimationPlayer::queue(std::string_view clip, const PlayOptions& options) {
  if (options.track < 0) return false;
  std::unique_ptr<Entry> entry = makeEntry(clip, options);
  if (!entry) return false;
  Track& target = track(options.track);
  if (!target.current) {
    // On an empty track the entry becomes current at once and its delay runs down as `wait`.
    replace(target, options.track, std::move(entry));
  } else {
    // Behind another clip the delay is already part of nextAt, so waiting for it again would count
    // it twice.
    entry->wait = 0;
    target.queue.push_back(std::move(entry));
    // Only the head has a switch time; entries further back get theirs when replace makes the one
    // before them current.
    if (target.queue.size() == 1) scheduleNext(target);
  }
  deliver();
  return true;
}

void AnimationPlayer::stop(int index) {
  if (!findTrack(index)) return;
  Track& target = track(index);
  target.queue.clear();
  // Without a successor there is no fade: the old clip's End is raised and its entry is freed.
  replace(target, index, nullptr);
  deliver();
}

void AnimationPlayer::stopAll() {
  for (size_t i = 0; i < tracks_.size(); ++i) {
    if (!tracks_[i]) continue;
    tracks_[i]->queue.clear();
    replace(*tracks_[i], static_cast<int>(i), nullptr);
  }
  deliver();
}

void AnimationPlayer::setMix(std::string_view from, std::string_view to, float seconds) {
  for (MixRule& rule : mixes_) {
    // Rules have a direction: a mix from walk to run says nothing about run to walk.
    if (rule.from == from && rule.to == to) {
      rule.seconds = seconds;
      return;
    }
  }
  mixes_.push_back({std::string(from), std::string(to), seconds});
}

float AnimationPlayer::mixFor(const Clip* from, const Clip* to) const {
  for (const MixRule& rule : mixes_) {
    if (rule.from == from->name && rule.to == to->name) return rule.seconds;
  }
  return defaultMix_;
}

void AnimationPlayer::replace(Track& target, int index, std::unique_ptr<Entry> entry) {
  std::unique_ptr<Entry> old = std::move(target.current);
  // A one-shot that ran to its end has already raised End, and an entry still waiting never raised
  // Start, so neither raises End here.
  if (old && old->started && !old->ended) {
    old->ended = true;
    notify(Kind::End, *old, index);
  }
  if (entry && old && old->started) {
    entry->mixDuration = mixFor(old->clip, entry->clip);
    if (entry->mixDuration > 0) {
      // Dropping the older fade keeps the chain to two clips; replacing B by C while A still fades
      // into B leaves only B fading into C.
      old->mixingFrom.reset();
      entry->mixingFrom = std::move(old);
    }
  }
  target.current = std::move(entry);
  // An entry with a delay left becomes current without starting; advance raises its Start once the
  // wait has run out.
  if (target.current && target.current->wait <= 0) {
    target.current->started = true;
    notify(Kind::Start, *target.current, index);
  }
  scheduleNext(target);
}

// The queue's head follows a one-shot when it ends, and a loop at the end of the lap that is
// playing, each plus the head's own delay.
void AnimationPlayer::scheduleNext(Track& target) {
  if (!target.current || target.queue.empty()) return;
  const Entry& current = *target.current;
  const float duration = current.clip->duration;
  float end = duration;
  // For a loop of 2 seconds at track time 5, two laps are done and the third ends at 2 × (1 + 2) =
  // 6; a head with a delay of 0.5 takes over at 6.5.
  if (current.loop && duration > 0) end = duration * (1 + std::floor(current.trackTime / duration));
  target.nextAt = end + target.queue.front()->delay;
}

void AnimationPlayer::update(float seconds) {
  const float scaled = seconds * timeScale_;
  // Time never runs backwards; with a zero or negative step the tracks stand still, but waiting
  // notices are still delivered.
  if (scaled > 0) {
    for (size_t i = 0; i < tracks_.size(); ++i) {
      if (tracks_[i]) advance(*tracks_[i], static_cast<int>(i), scaled);
    }
  }
  deliver();
}

void AnimationPlayer::advance(Track& target, int index, float seconds) {
  if (!target.current) return;
  if (Entry* from = target.current->mixingFrom.get()) {
    // The outgoing clip keeps moving at its own speed but bypasses advanceEntry, so it raises no
    // more events. The mix clock ignores the clips' time scales.
    from->trackTime += seconds * from->timeScale;
    target.current->mixTime += seconds;
    if (target.current->mixTime >= target.current->mixDuration) target.current->mixingFrom.reset();
  }
  float left = seconds;
  for (int step = 0; step < kMaxSwitchesPerUpdate && target.current && left > 0; ++step) {
    Entry& entry = *target.current;
    // A negative time scale is treated as a stop.
    const float scale = entry.timeScale > 0 ? entry.timeScale : 0;
    if (!entry.started) {
      entry.wait -= left * scale;
      if (entry.wait > 0) return;
      // Time beyond the wait goes into the clip. With 0.3 to wait, 0.5 seconds and scale 2, the
      // wait falls to -0.7, which leaves 0.35 seconds.
      left = scale > 0 ? -entry.wait / scale : 0;
      entry.wait = 0;
      entry.started = true;
      notify(Kind::Start, entry, index);
    }
    float step_time = left * scale;
    bool switching = false;
    if (!target.queue.empty() && entry.trackTime + step_time >= target.nextAt) {
      // Stops the old clip exactly at the switch. At track time 1.9 with nextAt 2.0 and 0.3
      // seconds left at scale 1, it moves 0.1 and the next clip gets 0.2. If nextAt has already
      // passed, the step is 0.
      step_time = std::max(0.0f, target.nextAt - entry.trackTime);
      switching = true;
    }
    advanceEntry(entry, index, step_time);
    if (!switching) return;
    left = scale > 0 ? std::max(0.0f, left - step_time / scale) : 0;
    // The head leaves the queue before replace runs, because replace schedules the new head
    // against the clip that takes over. The `entry` reference may be dead after that call, so each
    // pass fetches it anew.
    std::unique_ptr<Entry> next = std::move(target.queue.front());
    target.queue.erase(target.queue.begin());
    next->wait = 0;
    replace(target, index, std::move(next));
  }
}

void AnimationPlayer::advanceEntry(Entry& entry, int index, float step) {
  const float duration = entry.clip->duration;
  const float from = entry.trackTime;
  const float to = from + step;
  // Track time grows even after a one-shot has completed; a queued clip with a delay relies on
  // this to reach its nextAt past the end.
  entry.trackTime = to;
  std::vector<const EventKey*> keys;
  if (!entry.loop) {
    if (entry.completed) return;
    const bool finishing = to >= duration;
    // The range is cut at the clip's end, and events are raised before Complete, which comes
    // before End.
    entry.clip->collectEvents(from, std::min(to, duration), finishing, keys);
    for (const EventKey* key : keys) notify(Kind::Event, entry, index, key);
    if (finishing) {
      entry.completed = true;
      notify(Kind::Complete, entry, index);
      entry.ended = true;
      notify(Kind::End, entry, index);
    }
    return;
  }
  if (duration <= 0) {
    // A loop without length completes once and then stays current, as it has no laps to count.
    if (!entry.completed && step > 0) {
      entry.completed = true;
      notify(Kind::Complete, entry, index);
    }
    return;
  }
  const float fromLap = std::floor(from / duration);
  const float toLap = std::floor(to / duration);
  float local = from - fromLap * duration;
  int laps = 0;
  // Each finished lap raises its events and then Complete. With a 1-second loop going from 0.8 to
  // 2.3, the ranges are 0.8 to 1, 0 to 1, and after the loop 0 to 0.3. Laps beyond the limit raise
  // nothing, though track time still moves the full step.
  for (float lap = fromLap; lap < toLap && laps < kMaxLapsPerUpdate; ++lap, ++laps) {
    keys.clear();
    entry.clip->collectEvents(local, duration, true, keys);
    for (const EventKey* key : keys) notify(Kind::Event, entry, index, key);
    notify(Kind::Complete, entry, index);
    local = 0;
  }
  keys.clear();
  entry.clip->collectEvents(local, to - toLap * duration, false, keys);
  for (const EventKey* key : keys) notify(Kind::Event, entry, index, key);
}

void AnimationPlayer::apply(Skeleton& skeleton) const {
  // Starting from the setup pose means nothing is left over from the last frame. Tracks are then
  // applied in index order, each on top of the lower ones.
  skeleton.setToSetupPose();
  for (const auto& target : tracks_) {
    if (!target || !target->current || !target->current->started) continue;
    const Entry& entry = *target->current;
    const Entry* from = entry.mixingFrom.get();
    if (!from) {
      entry.clip->apply(skeleton, entry.clipTime(), 1);
      continue;
    }
    // A crossfade blends two whole poses, each the lower tracks plus one clip, so that a bone
    // only the old clip moved eases back to where the new one leaves it.
    const Skeleton::Pose below = skeleton.capture();
    from->clip->apply(skeleton, from->clipTime(), 1);
    Skeleton::Pose blended = skeleton.capture();
    // The new clip must start from the same base as the old one, not from the old clip's result.
    skeleton.restore(below);
    entry.clip->apply(skeleton, entry.clipTime(), 1);
    // The division is sound because replace sets mixingFrom only when mixDuration is above 0.
    blendTowards(blended, skeleton.capture(), std::min(1.0f, entry.mixTime / entry.mixDuration));
    skeleton.restore(blended);
  }
}

std::string_view AnimationPlayer::current(int index) const {
  const Track* target = findTrack(index);
  if (!target || !target->current) return {};
  return target->current->clip->name;
}

bool AnimationPlayer::finished(int index) const {
  const Track* target = findTrack(index);
  // The loop test matters for loops without length, which set `completed` while they go on
  // playing.
  return target && target->current && target->current->completed && !target->current->loop;
}

bool AnimationPlayer::idle() const {
  for (const auto& target : tracks_) {
    if (!target || !target->current) continue;
    const Entry& entry = *target->current;
    // A track is busy while its clip is unfinished or looping, while anything is queued, or while
    // a fade is running.
    if (!entry.completed || entry.loop || !target->queue.empty() || entry.mixingFrom) return false;
  }
  return true;
}

float AnimationPlayer::clipTime(int index) const {
  const Track* target = findTrack(index);
  return target && target->current ? target->current->clipTime() : 0;
}

void AnimationPlayer::notify(Kind kind, const Entry& entry, int index, const EventKey* key) {
  Notice notice{kind, {entry.clip->name, index}, {}};
  if (key) {
    const EventData& event = data_->events[key->event];
    notice.event = {entry.clip->name, event.name, key->intValue, key->text, index, key->time};
  }
  // No listener runs here, since callers are often halfway through changing a track.
  pending_.push_back(std::move(notice));
}

// Walks a snapshot of the listeners for each notice; notices raised by listeners join the
// end of the line and are delivered by this same loop.
void AnimationPlayer::deliver() {
  // A call made from inside a listener returns here and leaves its notices to the outer loop.
  if (delivering_) return;
  delivering_ = true;
  for (size_t i = 0; i < pending_.size(); ++i) {
    // Copied because a listener may raise notices, and growing pending_ would leave a reference
    // dangling.
    const Notice notice = pending_[i];
    const auto snapshot = listeners_;
    for (const auto& listener : snapshot) {
      // Checked right before each call, so a listener removed by an earlier one, or whose owner
      // has just died, is skipped even though the snapshot holds it.
      if (listener->removed || listener->kind != notice.kind || !listener->owner.alive()) continue;
      if (notice.kind == Kind::Event) {
        listener->event(notice.event);
      } else {
        listener->notice(notice.clip);
      }
    }
  }
  pending_.clear();
  // Listeners are erased only here, after all notices are out.
  std::erase_if(listeners_, [](const auto& l) { return l->removed || !l->owner.alive(); });
  delivering_ = false;
}

AnimationPlayer::ListenerId AnimationPlayer::addListener(const Lifetime& owner, Kind kind,
                                                         NoticeHandler notice, EventHandler event) {
  const ListenerId id = nextListener_++;
  listeners_.push_back(std::make_shared<Listener>(
      Listener{id, LifetimeWatch(owner), kind, std::move(notice), std::move(event)}));
  return id;
}

AnimationPlayer::ListenerId AnimationPlayer::onStart(const Lifetime& owner, NoticeHandler h) {
  return addListener(owner, Kind::Start, std::move(h), {});
}
AnimationPlayer::ListenerId AnimationPlayer::onComplete(const Lifetime& owner, NoticeHandler h) {
  return addListener(owner, Kind::Complete, std::move(h), {});
}
AnimationPlayer::ListenerId AnimationPlayer::onEnd(const Lifetime& owner, NoticeHandler h) {
  return addListener(owner, Kind::End, std::move(h), {});
}
AnimationPlayer::ListenerId AnimationPlayer::onEvent(const Lifetime& owner, EventHandler h) {
  return addListener(owner, Kind::Event, {}, std::move(h));
}

void AnimationPlayer::removeListener(ListenerId id) {
  for (const auto& listener : listeners_) {
    // Only marks the listener, which silences it at once even during delivery; the next deliver to
    // finish frees it.
    if (listener->id == id) listener->removed = true;
  }
}

void AnimationPlayer::removeListeners(const Lifetime& owner) {
  for (const auto& listener : listeners_) {
    if (listener->owner.boundTo(owner)) listener->removed = true;
  }
}

}  // namespace hm
