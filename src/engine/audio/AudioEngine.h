#pragma once
// Background music and sound effects by resource name, over SDL_mixer: one music channel
// (looped or played once), effects with their own volume, looping effects that can be
// stopped, a voice channel where a new line replaces the one still speaking, and the two
// switches of the settings screen. WAV, OGG and MP3 files play. With no sound device (a
// headless test, a server with no card) the mixer runs on SDL's silent output, so every call
// behaves the same and no test fails for lack of a speaker.
//
//   AudioEngine& audio = AudioEngine::create({.paths = &director.paths()});
//   audio.setMusicEnabled(settings.getString("bgm") != "off");
//   audio.playMusic("music/bgm/map.wav");
//   EffectId engine = audio.playEffect("music/effects/car.wav", {.loop = true});
//   audio.stopEffect(engine);
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;  // NOLINT(bugprone-reserved-identifier): SDL_mixer's name

namespace hm {

class PcmStream;
class SearchPaths;

enum class AudioOutput {
  Device,  // the sound card, or the silent output when there is none
  Silent,  // the silent output always (tests)
};

struct AudioOptions {
  // Where sound files are looked up; the Director's search paths when none is given.
  const SearchPaths* paths = nullptr;
  AudioOutput output = AudioOutput::Device;
  int frequency = 44100;
  int effectChannels = 16;
};

// One playing effect; 0 is none.
using EffectId = uint32_t;

struct EffectOptions {
  bool loop = false;
  float volume = 1;  // 0..1, times the effects volume
};

class AudioEngine {
 public:
  // There is one at a time; create() replaces any earlier one.
  static AudioEngine& create(const AudioOptions& options = {});
  static AudioEngine& instance();
  static bool exists();
  static void destroy();
  // Only create() can make the key, so that there is one engine at a time.
  class Key {
    friend class AudioEngine;
    Key() = default;
  };
  AudioEngine(Key, const AudioOptions& options);
  ~AudioEngine();
  AudioEngine(const AudioEngine&) = delete;
  AudioEngine& operator=(const AudioEngine&) = delete;

  // Whether a sound card plays what is mixed (false on the silent output).
  bool hasDevice() const { return device_; }
  // Whether anything is mixed at all (false only when even the silent output failed).
  bool open() const { return open_; }

  // ---- Switches ----
  // Off stops what plays; music switched on again resumes the piece that was playing.
  void setMusicEnabled(bool enabled);
  bool musicEnabled() const { return musicEnabled_; }
  void setEffectsEnabled(bool enabled);
  bool effectsEnabled() const { return effectsEnabled_; }

  // ---- Music ----
  // Replaces the music playing. Does nothing while music is switched off; false then, and
  // for a missing or unreadable file (which is logged as an error).
  bool playMusic(std::string_view name, bool loop = true);
  // Stops the music and lets its file go.
  void stopMusic();
  void pauseMusic();
  void resumeMusic();
  bool musicPlaying() const;
  const std::string& currentMusic() const { return musicName_; }
  void setMusicVolume(float volume);
  float musicVolume() const { return musicVolume_; }

  // ---- Effects and voices ----
  // 0 while effects are switched off, when no channel is free, or for a missing file.
  EffectId playEffect(std::string_view name, EffectOptions options = {});
  void stopEffect(EffectId id);
  void stopAllEffects();
  bool effectPlaying(EffectId id) const;
  void setEffectsVolume(float volume);
  float effectsVolume() const { return effectsVolume_; }
  // A spoken line on its own channel: a new one cuts the previous one short. Voices follow
  // the effects switch.
  EffectId playVoice(std::string_view name, float volume = 1);
  void stopVoice();
  // Keeps a decoded effect ready so that its first play does not read the disk.
  bool preloadEffect(std::string_view name);
  void unloadEffects();

  // ---- Streams ----
  // Takes the music channel for PCM pushed from outside (a movie's sound track): the music
  // stops, and the stream plays until it is closed or this engine goes. Nothing while no
  // output is open. The stream is 16-bit stereo at outputRate().
  std::shared_ptr<PcmStream> openStream();
  // Gives the music channel back when `stream` is the one open.
  void closeStream(const std::shared_ptr<PcmStream>& stream);
  int outputRate() const { return rate_; }

 private:
  bool openOutput(AudioOutput output);
  Mix_Chunk* chunk(std::string_view name);
  std::string resolve(std::string_view name) const;
  EffectId start(Mix_Chunk* sound, int channel, const EffectOptions& options);
  void closeStream();

  AudioOptions options_;
  bool open_ = false;
  bool device_ = false;
  int rate_ = 0;
  bool musicEnabled_ = true;
  bool effectsEnabled_ = true;
  float musicVolume_ = 1;
  float effectsVolume_ = 1;

  Mix_Music* music_ = nullptr;
  std::string musicName_;
  bool musicLoop_ = true;
  std::unordered_map<std::string, Mix_Chunk*> chunks_;
  // The effect started last on each channel, to tell a stale id from a live one.
  std::vector<EffectId> channelEffect_;
  std::vector<float> channelVolume_;
  EffectId nextEffect_ = 1;
  std::shared_ptr<PcmStream> stream_;
};

}  // namespace hm
