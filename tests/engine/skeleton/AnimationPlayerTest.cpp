// The player's timing rules: events across frames and laps, start/complete/end, queueing,
// delays, offsets, time scale and mixing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Log.h"
#include "engine/skeleton/AnimationPlayer.h"
#include "engine/skeleton/Skeleton.h"
#include "tests/engine/skeleton/RigFixture.h"

namespace hm {
namespace {

constexpr float kFrame = 1.0f / 30;

// Records every notice as "kind:clip" or "event:name:int".
class AnimationPlayerTest : public ::testing::Test {
 protected:
  AnimationPlayerTest() : rig_(testRig()), player_(rig_), skeleton_(rig_) {
    player_.onStart(owner_, [this](const ClipNotice& n) { log_.push_back("start:" + n.clip); });
    player_.onComplete(owner_,
                       [this](const ClipNotice& n) { log_.push_back("complete:" + n.clip); });
    player_.onEnd(owner_, [this](const ClipNotice& n) { log_.push_back("end:" + n.clip); });
    player_.onEvent(owner_, [this](const SkeletonEvent& e) {
      log_.push_back("event:" + e.name + ":" + std::to_string(e.intValue));
    });
  }

  void frames(int count) {
    for (int i = 0; i < count; ++i) player_.update(kFrame);
  }
  std::vector<std::string> take() { return std::exchange(log_, {}); }
  float armRotation() {
    player_.apply(skeleton_);
    return skeleton_.bones()[rig_->findBone("arm")].rotation;
  }

  std::shared_ptr<SkeletonData> rig_;
  Lifetime owner_;
  AnimationPlayer player_;
  Skeleton skeleton_;
  std::vector<std::string> log_;
};

using Log = std::vector<std::string>;

TEST_F(AnimationPlayerTest, OneShotFiresEventsOnceThenCompleteAndEnd) {
  player_.play("wave");
  EXPECT_EQ(take(), Log{"start:wave"});
  frames(8);  // 0.267 s: past the first hit
  EXPECT_EQ(take(), Log{"event:hit:7"});
  frames(60);  // well past the end; the pose holds the last frame
  EXPECT_EQ(take(), (Log{"event:hit:9", "complete:wave", "end:wave"}));
  EXPECT_TRUE(player_.finished());
  EXPECT_NEAR(armRotation(), 90, 1e-3);
  player_.play("run", {.loop = true});  // replacing a finished one-shot ends nothing again
  EXPECT_EQ(take(), Log{"start:run"});
}

TEST_F(AnimationPlayerTest, EventsAtFrameBoundariesAndClipEndsFireExactlyOnce) {
  // flash has an event at its very end (1.0 s): a one-shot reaches it.
  player_.play("flash");
  take();
  int explodes = 0;
  for (int i = 0; i < 40; ++i) {
    player_.update(0.25f);
    for (const auto& line : take()) explodes += line == "event:explode:0";
  }
  EXPECT_EQ(explodes, 1);
}

TEST_F(AnimationPlayerTest, LoopsCompleteEachLapButEndOnlyWhenReplaced) {
  player_.play("run", {.loop = true});
  take();
  frames(1);
  EXPECT_EQ(take(), Log{"event:step:0"});  // the key at 0 fires as the clip leaves it
  frames(89);                              // to exactly 3.0 s
  const Log laps = take();
  EXPECT_EQ(std::count(laps.begin(), laps.end(), "complete:run"), 2);  // 3 s hits a lap edge
  EXPECT_EQ(std::count(laps.begin(), laps.end(), "event:step:1"), 3);
  EXPECT_EQ(std::count(laps.begin(), laps.end(), "end:run"), 0);
  player_.play("wave");
  EXPECT_EQ(take(), (Log{"end:run", "start:wave"}));
}

TEST_F(AnimationPlayerTest, ALongFrameCrossingALapFiresEventsInOrder) {
  player_.play("run", {.loop = true});
  take();
  player_.update(0.75f);
  EXPECT_EQ(take(), (Log{"event:step:0", "event:step:1"}));
  player_.update(0.5f);  // 0.75 → 1.25: wraps
  EXPECT_EQ(take(), (Log{"complete:run", "event:step:0"}));
}

TEST_F(AnimationPlayerTest, QueuedClipFollowsAOneShotWithItsDelayCarryingTheRemainder) {
  player_.play("flash");
  player_.queue("run", {.loop = true, .delay = 0.5f});
  take();
  player_.update(1.2f);
  EXPECT_EQ(take(), (Log{"event:explode:0", "complete:flash", "end:flash"}));
  EXPECT_EQ(player_.current(), "flash");
  player_.update(0.5f);  // 1.7 s: run started at 1.5 and is 0.2 s in
  EXPECT_EQ(take(), (Log{"start:run", "event:step:0"}));
  EXPECT_EQ(player_.current(), "run");
  EXPECT_NEAR(player_.clipTime(), 0.2f, 1e-4);
}

TEST_F(AnimationPlayerTest, QueuedClipWaitsForTheLapOfALoopThatIsPlaying) {
  player_.play("run", {.loop = true});
  player_.update(1.4f);
  take();
  player_.queue("wave");
  player_.update(0.5f);  // 1.9: lap still running
  EXPECT_EQ(player_.current(), "run");
  player_.update(0.2f);  // 2.1: run replaced at the lap end, then ended
  EXPECT_EQ(take(), (Log{"event:step:1", "complete:run", "end:run", "start:wave"}));
  EXPECT_NEAR(player_.clipTime(), 0.1f, 1e-4);
}

TEST_F(AnimationPlayerTest, QueueOnAnIdleTrackWaitsForItsDelay) {
  player_.queue("wave", {.delay = 0.5f});
  EXPECT_EQ(take(), Log{});
  EXPECT_EQ(player_.current(), "wave");
  player_.update(0.4f);
  EXPECT_EQ(take(), Log{});
  EXPECT_NEAR(armRotation(), 90, 1e-3);  // nothing applied before it starts
  player_.update(0.4f);                  // 0.3 s in
  EXPECT_EQ(take(), (Log{"start:wave", "event:hit:7"}));
}

TEST_F(AnimationPlayerTest, StartTimeSkipsEarlierEventsAndTimeScaleSpeedsUp) {
  player_.play("wave", {.startTime = 0.5f});
  take();
  EXPECT_NEAR(armRotation(), 130, 1e-3);
  player_.setTimeScale(2);
  player_.update(0.4f);  // 0.8 s of clip time, to 1.3
  EXPECT_EQ(take(), Log{"event:hit:9"});
  player_.play("wave", {.timeScale = 0.5f});
  take();
  player_.update(1.0f);  // 2 × 0.5 → 1 s
  EXPECT_NEAR(player_.clipTime(), 1.0f, 1e-4);
}

TEST_F(AnimationPlayerTest, ListenersMayPlayFromInsideANoticeAndDieWithTheirOwner) {
  {
    Lifetime scoped;
    player_.onEnd(scoped, [this](const ClipNotice& n) {
      if (n.clip == "flash") player_.play("run", {.loop = true});
    });
    player_.play("flash");
    player_.update(1.5f);
    EXPECT_EQ(player_.current(), "run");
    EXPECT_EQ(take(),
              (Log{"start:flash", "event:explode:0", "complete:flash", "end:flash", "start:run"}));
  }
  player_.play("flash");
  player_.update(1.5f);
  EXPECT_EQ(player_.current(), "flash");  // the scoped listener is gone
}

TEST_F(AnimationPlayerTest, StopEndsTheClipAndUnknownClipsAreErrors) {
  player_.play("run", {.loop = true});
  player_.stop(0);
  EXPECT_EQ(take(), (Log{"start:run", "end:run"}));
  EXPECT_EQ(player_.current(), "");
  std::vector<std::string> errors;
  auto previous = setLogSink([&](LogLevel level, std::string_view, std::string_view message) {
    if (level == LogLevel::Error) errors.emplace_back(message);
  });
  EXPECT_FALSE(player_.play("dance"));
  setLogSink(previous);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("'dance'"), std::string::npos);
}

TEST_F(AnimationPlayerTest, MixFadesFromTheOldPoseAndHigherTracksOverride) {
  player_.play("wave", {.startTime = 0.5f});  // arm at 130
  player_.setMix("wave", "run", 0.5f);
  player_.play("run", {.loop = true});  // run leaves the arm alone: back to setup 90
  player_.update(0.25f);
  EXPECT_NEAR(armRotation(), 110, 1e-2);  // half-way through the mix
  player_.update(0.3f);
  EXPECT_NEAR(armRotation(), 90, 1e-3);
  player_.play("wave", {.track = 1, .startTime = 0.5f});
  EXPECT_NEAR(armRotation(), 130, 1e-3);
}

}  // namespace
}  // namespace hm
