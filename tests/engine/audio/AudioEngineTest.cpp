// Music, effects, voices and switches on the silent output, so that no sound card is needed.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <fstream>

#include "base/Log.h"
#include "base/SearchPaths.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/PcmStream.h"
#include "platform/support/TempFolder.h"

namespace hm {
namespace {

// A mono 16-bit WAV of a quiet tone.
void writeTone(const std::filesystem::path& file, double seconds) {
  constexpr int kRate = 22050;
  // The fraction of a frame is cut off: 0.05 seconds gives 1102 frames, not 1102.5.
  const auto frames = static_cast<uint32_t>(seconds * kRate);
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  // Numbers are written in the machine's own byte order, which is what WAV expects on a
  // little-endian machine.
  const auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  const auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
  // for the data header make 36, plus two bytes a frame. For 1102 frames that is 2240.
  u32(36 + frames * 2);
  out.write("WAVEfmt ", 8);
  // In order: chunk length, plain PCM, one channel, frames a second, bytes a second, bytes a
  // frame, bits a sample. The last four must agree with each other and with the samples written
  // below.
  u32(16), u16(1), u16(1), u32(kRate), u32(kRate * 2), u16(2), u16(16);
  out.write("data", 4);
  u32(frames * 2);
  // Samples are signed; their bits are written as they stand.
  for (uint32_t i = 0; i < frames; ++i) {
    // A peak of 2000 out of 32767, at 0.05 radians a frame, which is about 175 Hz.
    u16(static_cast<uint16_t>(static_cast<int16_t>(2000 * std::sin(i * 0.05))));
  }
}

// Waits, in real time, for the silent output to play something out.
template <class F>
bool within(double seconds, F done) {
  // Asks every 10 ms, so a wait of 3 seconds asks about 300 times and returns as soon as the
  // answer is yes. The delays alone are counted, so the real wait can run a little longer.
  for (int waited = 0; waited < seconds * 1000; waited += 10) {
    if (done()) return true;
    SDL_Delay(10);
  }
  // One last look, for something that came true during the final delay.
  return done();
}

// Each test gets a new engine and a new folder of tones, so no switch, channel or piece of music
// carries over.
class AudioEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The lengths matter to the tests: the music and voices are long enough to be still playing
    // when asked, while the click ends quickly and the car sound is shorter than the 300 ms wait
    // that proves its loop.
    writeTone(folder_.path() / "music" / "bgm" / "map.wav", 2);
    writeTone(folder_.path() / "music" / "effects" / "click.wav", 0.05);
    writeTone(folder_.path() / "music" / "effects" / "car.wav", 0.2);
    writeTone(folder_.path() / "voice" / "a.wav", 1);
    writeTone(folder_.path() / "voice" / "b.wav", 1);
    paths_.setRoots({folder_.path()});
    // The engine is given a pointer to the paths, so they must outlive it. They do, as TearDown
    // destroys the engine before the fixture's members go.
    audio_ = &AudioEngine::create({.paths = &paths_, .output = AudioOutput::Silent});
  }
  void TearDown() override { AudioEngine::destroy(); }

  test::TempFolder folder_{"audio"};
  SearchPaths paths_;
  AudioEngine* audio_ = nullptr;
};

TEST_F(AudioEngineTest, MusicFollowsItsSwitchAndResumesWhenSwitchedBackOn) {
  ASSERT_TRUE(audio_->open());
  // The silent output opens successfully and yet reports no device, so the two questions have to
  // be asked apart.
  EXPECT_FALSE(audio_->hasDevice());
  ASSERT_TRUE(audio_->playMusic("music/bgm/map.wav"));
  EXPECT_TRUE(audio_->musicPlaying());
  EXPECT_EQ(audio_->currentMusic(), "music/bgm/map.wav");

  audio_->setMusicEnabled(false);
  EXPECT_FALSE(audio_->musicPlaying());
  EXPECT_FALSE(audio_->playMusic("music/bgm/map.wav"));  // nothing plays while off
  // No new playMusic call is needed: the piece stopped by the switch starts again by itself.
  audio_->setMusicEnabled(true);
  EXPECT_TRUE(audio_->musicPlaying());

  audio_->pauseMusic();
  EXPECT_FALSE(audio_->musicPlaying());
  audio_->resumeMusic();
  EXPECT_TRUE(audio_->musicPlaying());

  audio_->stopMusic();
  EXPECT_FALSE(audio_->musicPlaying());
  EXPECT_EQ(audio_->currentMusic(), "");
  audio_->setMusicEnabled(false);
  audio_->setMusicEnabled(true);  // nothing to resume after a stop
  EXPECT_FALSE(audio_->musicPlaying());
}

TEST_F(AudioEngineTest, MusicPlayedOnceEnds) {
  writeTone(folder_.path() / "music" / "effects" / "win.wav", 0.1);
  // The false asks for a single pass. The engine was not opened by hand here, so playing has to
  // work without a call to open().
  ASSERT_TRUE(audio_->playMusic("music/effects/win.wav", false));
  EXPECT_TRUE(within(3, [&] { return !audio_->musicPlaying(); }));
}

TEST_F(AudioEngineTest, EffectsPlayOnceOrLoopUntilStopped) {
  const EffectId click = audio_->playEffect("music/effects/click.wav");
  const EffectId car = audio_->playEffect("music/effects/car.wav", {.loop = true, .volume = 0.5f});
  // An id of 0 means that nothing was started, so real ids must differ from it.
  ASSERT_NE(click, 0u);
  ASSERT_NE(car, 0u);
  EXPECT_NE(click, car);
  EXPECT_TRUE(within(3, [&] { return !audio_->effectPlaying(click); }));
  SDL_Delay(300);  // longer than the car sound: only its loop keeps it going
  EXPECT_TRUE(audio_->effectPlaying(car));
  audio_->stopEffect(car);
  EXPECT_FALSE(audio_->effectPlaying(car));

  // An old id never stops a newer effect that took its channel.
  const EffectId next = audio_->playEffect("music/effects/car.wav", {.loop = true});
  audio_->stopEffect(car);
  EXPECT_TRUE(audio_->effectPlaying(next));

  audio_->setEffectsEnabled(false);
  // The switch silences what is already playing, loops included, as well as refusing new sounds.
  // Voices obey this same switch.
  EXPECT_FALSE(audio_->effectPlaying(next));
  EXPECT_EQ(audio_->playEffect("music/effects/click.wav"), 0u);
  EXPECT_EQ(audio_->playVoice("voice/a.wav"), 0u);
}

TEST_F(AudioEngineTest, ANewVoiceCutsThePreviousOneShort) {
  const EffectId first = audio_->playVoice("voice/a.wav");
  ASSERT_NE(first, 0u);
  EXPECT_TRUE(audio_->effectPlaying(first));
  const EffectId second = audio_->playVoice("voice/b.wav", 0.8f);
  EXPECT_FALSE(audio_->effectPlaying(first));
  EXPECT_TRUE(audio_->effectPlaying(second));
  // Effects do not take the voice's channel.
  for (int i = 0; i < 20; ++i) audio_->playEffect("music/effects/car.wav");
  EXPECT_TRUE(audio_->effectPlaying(second));
  audio_->stopVoice();
  EXPECT_FALSE(audio_->effectPlaying(second));
}

TEST_F(AudioEngineTest, AMissingSoundIsReportedAndPlaysNothing) {
  std::vector<std::string> errors;
  // The sink holds a reference to the local list, so the previous sink must be put back before the
  // test ends.
  LogSink previous = setLogSink([&](LogLevel level, std::string_view, std::string_view message) {
    if (level == LogLevel::Error) errors.emplace_back(message);
  });
  EXPECT_EQ(audio_->playEffect("music/effects/none.wav"), 0u);
  EXPECT_FALSE(audio_->playMusic("music/bgm/none.mp3"));
  EXPECT_FALSE(audio_->musicPlaying());
  setLogSink(std::move(previous));
  // Comparing the whole list shows that each failed call reports exactly one error, in the order
  // of the calls.
  EXPECT_EQ(errors, (std::vector<std::string>{"missing sound \"music/effects/none.wav\"",
                                              "missing sound \"music/bgm/none.mp3\""}));
}

TEST_F(AudioEngineTest, AStreamTakesTheMusicChannelAndCountsWhatWasHeard) {
  ASSERT_TRUE(audio_->playMusic("music/bgm/map.wav"));
  auto stream = audio_->openStream();
  ASSERT_NE(stream, nullptr);
  EXPECT_FALSE(audio_->musicPlaying());
  EXPECT_EQ(stream->rate(), audio_->outputRate());
  // The stream takes two samples a frame, one for each channel, while write() counts in frames:
  // 8000 samples are 4000 frames.
  std::vector<int16_t> samples(size_t{2} * 4000, 100);
  EXPECT_EQ(stream->write(samples.data(), 4000), 4000u);
  // Frames count as played only once the output has taken them, hence the wait; after it the queue
  // must be empty.
  EXPECT_TRUE(within(3, [&] { return stream->playedFrames() >= 4000; }));
  EXPECT_EQ(stream->queuedFrames(), 0u);
  audio_->closeStream(stream);
  // The handle stays usable after closing: it says it is closed and takes no more frames, and the
  // music channel is free again.
  EXPECT_TRUE(stream->closed());
  EXPECT_EQ(stream->write(samples.data(), 10), 0u);
  EXPECT_TRUE(audio_->playMusic("music/bgm/map.wav"));
}

TEST(AudioEngine, OpensWithOrWithoutASoundCard) {
  // With no fixture here, the test creates and destroys the engine itself. It has to pass on
  // machines with and without a card, so it asks only for a successful open and a usable rate.
  AudioEngine& audio = AudioEngine::create({.output = AudioOutput::Device});
  EXPECT_TRUE(audio.open());
  EXPECT_GT(audio.outputRate(), 0);
  AudioEngine::destroy();
}

}  // namespace
}  // namespace hm
