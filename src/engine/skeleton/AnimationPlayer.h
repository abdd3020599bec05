#pragma once
// Plays a rig's clips on numbered tracks and poses a Skeleton from them. Each track plays one
// clip at a time, looped or once, with a queue of clips that follow it; a new clip can fade
// in over the old one. Higher tracks are applied over lower ones.
//
// Listeners hear, with the clip's name:
//   start     when a clip begins (after its delay);
//   event     for each keyed event the play head passes, in time order, once per lap;
//   complete  each time a clip reaches its end (every lap of a loop);
//   end       once per clip: when a one-shot finishes, or when any clip is replaced or
//             stopped before that. Never per lap.
// Notices are delivered as soon as the call that causes them has settled its state, so a
// listener may play, queue or stop clips, including on the player that is calling it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Lifetime.h"
#include "engine/skeleton/SkeletonData.h"

namespace hm {

class Skeleton;

struct PlayOptions {
  bool loop = false;
  int track = 0;
  // Seconds to wait before the clip starts: from now for play, from the end of the clip
  // before it for queue.
  float delay = 0;
  // Seconds into the clip at which it starts, to set like figures out of step. Events
  // before that point do not fire.
  float startTime = 0;
  float timeScale = 1;
};

struct ClipNotice {
  std::string clip;
  int track = 0;
};

struct SkeletonEvent {
  std::string clip;
  std::string name;
  int intValue = 0;
  std::string text;
  int track = 0;
  float time = 0;  // the event's time in the clip
};

class AnimationPlayer {
 public:
  using NoticeHandler = std::function<void(const ClipNotice&)>;
  using EventHandler = std::function<void(const SkeletonEvent&)>;
  using ListenerId = uint64_t;

  explicit AnimationPlayer(std::shared_ptr<const SkeletonData> data);
  ~AnimationPlayer();
  AnimationPlayer(const AnimationPlayer&) = delete;
  AnimationPlayer& operator=(const AnimationPlayer&) = delete;

  // Replaces what the track plays (its queue too). False, and no change, for a clip the rig
  // does not have; that is logged as an error, as a missing asset would be.
  bool play(std::string_view clip, const PlayOptions& options = {});
  // Adds a clip after the last one queued on the track; on an idle track it plays after
  // its delay.
  bool queue(std::string_view clip, const PlayOptions& options = {});
  void stop(int track);
  void stopAll();

  // Seconds of crossfade between two clips, or between any two by default (none at first).
  void setMix(std::string_view from, std::string_view to, float seconds);
  void setDefaultMix(float seconds) { defaultMix_ = seconds; }

  void setTimeScale(float scale) { timeScale_ = scale; }
  float timeScale() const { return timeScale_; }

  void update(float seconds);
  // Poses the skeleton: setup pose, then every track in order.
  void apply(Skeleton& skeleton) const;

  // The clip playing (or waiting to start) on a track; empty when it is idle.
  std::string_view current(int track = 0) const;
  // True when no track will move the pose again: nothing plays, or only finished one-shots
  // holding their last frame.
  bool idle() const;
  // True once a one-shot has reached its end (the pose holds its last frame).
  bool finished(int track = 0) const;
  float clipTime(int track = 0) const;

  ListenerId onStart(const Lifetime& owner, NoticeHandler handler);
  ListenerId onComplete(const Lifetime& owner, NoticeHandler handler);
  ListenerId onEnd(const Lifetime& owner, NoticeHandler handler);
  ListenerId onEvent(const Lifetime& owner, EventHandler handler);
  void removeListener(ListenerId id);
  void removeListeners(const Lifetime& owner);

 private:
  enum class Kind : uint8_t;
  struct Entry;
  struct Track;
  struct Listener;
  struct Notice;

  std::shared_ptr<const SkeletonData> data_;
  std::vector<std::unique_ptr<Track>> tracks_;
  std::vector<std::shared_ptr<Listener>> listeners_;
  std::vector<Notice> pending_;
  struct MixRule {
    std::string from, to;
    float seconds;
  };
  std::vector<MixRule> mixes_;
  float defaultMix_ = 0;
  float timeScale_ = 1;
  ListenerId nextListener_ = 1;
  bool delivering_ = false;

  Track& track(int index);
  const Track* findTrack(int index) const;
  std::unique_ptr<Entry> makeEntry(std::string_view clip, const PlayOptions& options);
  void replace(Track& track, int index, std::unique_ptr<Entry> entry);
  void scheduleNext(Track& track);
  void advance(Track& track, int index, float seconds);
  void advanceEntry(Entry& entry, int index, float seconds);
  float mixFor(const Clip* from, const Clip* to) const;
  void notify(Kind kind, const Entry& entry, int index, const EventKey* key = nullptr);
  ListenerId addListener(const Lifetime& owner, Kind kind, NoticeHandler notice,
                         EventHandler event);
  void deliver();
};

}  // namespace hm
