// Movies: a tiny clip baked by the movie stage decodes all its pictures and completes once;
// a loop goes on until stopped; a missing file, module or a broken file ends in Failed.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

#include "base/Log.h"
#include "engine/Director.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Node.h"
#include "engine/tilemap/Pixels.h"
#include "engine/video/MovieModule.h"
#include "engine/video/VideoPlayer.h"
#include "platform/support/TempFolder.h"
#include "support/OffscreenScene.h"
#include "tools/bake/movie/MovieWriter.h"

namespace hm {
namespace {

constexpr int kFrames = 12;  // 0.4 s at 30 a second

Color frameColour(int i) {
  return {static_cast<uint8_t>(40 + 15 * i), 110, static_cast<uint8_t>(210 - 15 * i), 255};
}

// A 64 × 48 clip whose pictures go from blue to red, with a tone when asked.
void bakeClip(const std::filesystem::path& file, int audioRate) {
  auto writer =
      bake::MovieWriter::create(file, {.width = 64, .height = 48, .audioRate = audioRate});
  ASSERT_TRUE(writer) << writer.error();
  std::vector<uint8_t> rgba(size_t{64} * 48 * 4);
  for (int i = 0; i < kFrames; ++i) {
    const Color c = frameColour(i);
    for (size_t p = 0; p < rgba.size(); p += 4) {
      rgba[p] = c.r, rgba[p + 1] = c.g, rgba[p + 2] = c.b, rgba[p + 3] = 255;
    }
    ASSERT_TRUE((*writer)->addFrame(rgba.data(), 64 * 4));
  }
  if (audioRate > 0) {
    std::vector<int16_t> tone(static_cast<size_t>(audioRate) * 2 * kFrames / 30);
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = static_cast<int16_t>((i / 2) % 100 * 40);
    ASSERT_TRUE((*writer)->addAudio(tone.data(), tone.size() / 2));
  }
  ASSERT_TRUE((*writer)->finish());
}

class VideoPlayerTest : public test::OffscreenScene {
 protected:
  void SetUp() override { openScene({.offscreen = true}, {scratch_.path()}); }
  void TearDown() override {
    MovieModule::resetLocation();
    OffscreenScene::TearDown();
    AudioEngine::destroy();
  }

  VideoPlayer* player(const char* file) {
    auto* shown = scene_->addChild(std::make_unique<VideoPlayer>());
    shown->setContentSize({320, 240});
    shown->setFileName(file);
    shown->onEvent([this](VideoEvent event) { events_.push_back(event); });
    return shown;
  }

  // Steps frames as the game would, giving the decoder's thread time, until `done` holds.
  template <class F>
  bool stepUntil(F done, int maxFrames = 3000) {
    for (int frame = 0; frame < maxFrames && !done(); ++frame) {
      Director::instance().step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }

  test::TempFolder scratch_{"video"};
  std::vector<VideoEvent> events_;
};

TEST_F(VideoPlayerTest, ATinyBakedClipDecodesEveryPictureAndCompletesOnce) {
  bakeClip(scratch_.path() / "mov" / "tiny.mp4", 0);
  ASSERT_TRUE(VideoPlayer::available());
  VideoPlayer* movie = player("mov/tiny.mp4");
  movie->play();
  ASSERT_TRUE(stepUntil([&] { return !movie->isPlaying(); }));
  for (int frame = 0; frame < 10; ++frame) Director::instance().step();
  EXPECT_EQ(events_, (std::vector{VideoEvent::Playing, VideoEvent::Completed}));
  EXPECT_GE(movie->framesShown(), 1);
  EXPECT_EQ(movie->movieSize(), (Size{64, 48}));
}

// Tests and shots step frames as fast as they come, far faster than a decoder on a busy
// machine: there a movie waits for its pictures, opens on its first frame and lasts its own
// length in frames, so that a journey's frame budget does not depend on the machine's load.
TEST_F(VideoPlayerTest, SteppedWithoutPacingAMovieLastsItsOwnLengthInFrames) {
  bakeClip(scratch_.path() / "mov" / "tiny.mp4", 0);
  ASSERT_FALSE(Director::instance().paced());
  VideoPlayer* movie = player("mov/tiny.mp4");
  movie->play();
  Director::instance().step();
  EXPECT_EQ(events_, std::vector{VideoEvent::Playing}) << "the file opens on the first frame";
  int frames = 1;
  for (; movie->isPlaying() && frames < 10 * kFrames; ++frames) Director::instance().step();
  EXPECT_EQ(events_, (std::vector{VideoEvent::Playing, VideoEvent::Completed}));
  EXPECT_GE(frames, kFrames);
  EXPECT_LE(frames, kFrames + 2);
  // The first picture is already old when the clock first moves, and the last ends the movie.
  EXPECT_GE(movie->framesShown(), kFrames - 2) << "pictures are waited for, not skipped";
}

TEST_F(VideoPlayerTest, PicturesAreShownInTurnAndStretchedOverTheNode) {
  bakeClip(scratch_.path() / "mov" / "tiny.mp4", 0);
  VideoPlayer* movie = player("mov/tiny.mp4");
  movie->setPosition({100, 100});
  movie->play();
  int decoded = 0;
  ASSERT_TRUE(stepUntil([&] {
    decoded = std::max(decoded, movie->framesDecoded());
    return movie->framesShown() > 0;
  }));
  const test::ScreenPixels screen(scratch_.path());
  // The picture on screen (the first one due, or a later one when the decoder was behind)
  // fills the whole 320 × 240 node.
  const Color shown = screen.at({260, 220});
  const int index = std::clamp((shown.r - 40 + 7) / 15, 0, kFrames - 1);
  for (const Vec2 at : {Vec2{105, 105}, Vec2{415, 335}, Vec2{260, 220}}) {
    const Color c = screen.at(at);
    EXPECT_NEAR(c.r, frameColour(index).r, 4) << at.x;
    EXPECT_NEAR(c.g, frameColour(index).g, 4) << at.x;
    EXPECT_NEAR(c.b, frameColour(index).b, 4) << at.x;
  }
  EXPECT_NE(screen.at({90, 90}).b, frameColour(0).b);  // nothing outside it
  ASSERT_TRUE(stepUntil([&] {
    decoded = std::max(decoded, movie->framesDecoded());
    return !movie->isPlaying();
  }));
  EXPECT_EQ(decoded, kFrames);
}

TEST_F(VideoPlayerTest, ALoopPlaysOnUntilStoppedAndNeverCompletes) {
  bakeClip(scratch_.path() / "mov" / "splash.mp4", 0);
  VideoPlayer* movie = player("mov/splash.mp4");
  movie->setLooping(true);
  movie->play();
  ASSERT_TRUE(stepUntil([&] { return movie->framesDecoded() > 2 * kFrames; }));
  EXPECT_TRUE(movie->isPlaying());
  movie->stop();
  Director::instance().step();
  EXPECT_EQ(events_, (std::vector{VideoEvent::Playing, VideoEvent::Stopped}));
  EXPECT_FALSE(movie->isPlaying());
}

TEST_F(VideoPlayerTest, ASoundTrackPlaysOnTheMusicChannelUntilTheEnd) {
  AudioEngine& audio =
      AudioEngine::create({.paths = &Director::instance().paths(), .output = AudioOutput::Silent});
  bakeClip(scratch_.path() / "mov" / "story.mp4", audio.outputRate());
  VideoPlayer* movie = player("mov/story.mp4");
  movie->play();
  ASSERT_TRUE(stepUntil([&] { return movie->framesShown() > 0; }));
  ASSERT_TRUE(stepUntil([&] { return !movie->isPlaying(); }));
  for (int frame = 0; frame < 3; ++frame) Director::instance().step();
  EXPECT_EQ(events_, (std::vector{VideoEvent::Playing, VideoEvent::Completed}));
}

TEST_F(VideoPlayerTest, AMissingOrBrokenMovieOrModuleFailsInsteadOfPlaying) {
  // A broken file and a missing module are the platform's lot: reported as warnings.
  LogSink previous = setLogSink(nullptr);
  std::filesystem::create_directories(scratch_.path() / "mov");
  std::ofstream(scratch_.path() / "mov" / "broken.mp4") << "not a movie at all";
  VideoPlayer* broken = player("mov/broken.mp4");
  broken->play();
  ASSERT_TRUE(stepUntil([&] { return !broken->isPlaying(); }));
  Director::instance().step();
  EXPECT_EQ(events_, std::vector{VideoEvent::Failed});

  bakeClip(scratch_.path() / "mov" / "tiny.mp4", 0);
  MovieModule::setLocation(scratch_.path() / "libnone.so");
  EXPECT_FALSE(VideoPlayer::available());
  events_.clear();
  VideoPlayer* unplayable = player("mov/tiny.mp4");
  unplayable->play();
  Director::instance().step();
  EXPECT_EQ(events_, std::vector{VideoEvent::Failed});
  setLogSink(std::move(previous));

  // A missing file is a missing asset: an error, and the same Failed.
  MovieModule::resetLocation();
  std::vector<std::string> errors;
  previous = setLogSink([&](LogLevel level, std::string_view, std::string_view message) {
    if (level == LogLevel::Error) errors.emplace_back(message);
  });
  events_.clear();
  VideoPlayer* missing = player("mov/none.mp4");
  missing->play();
  Director::instance().step();
  setLogSink(std::move(previous));
  EXPECT_EQ(events_, std::vector{VideoEvent::Failed});
  EXPECT_EQ(errors, std::vector<std::string>{"missing movie \"mov/none.mp4\""});
}

}  // namespace
}  // namespace hm
