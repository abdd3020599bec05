/*
 * Plays one piece of music, overlapping effects, one voice line or a pushed PCM stream through
 * SDL_mixer. A single engine owns the mixer, and names reach it through the search paths, with
 * decoded effects kept by name. Music and the stream share one output, so opening a stream halts
 * the music and playing music closes the stream. Effects and voices run on mixer channels, and two
 * arrays indexed by channel hold the last id and volume used on each. Without an open output the
 * calls do nothing, though switches and volumes are still remembered.
 */
#include "engine/audio/AudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "base/SearchPaths.h"
#include "engine/Director.h"
#include "engine/audio/PcmStream.h"

namespace hm {
namespace {

constexpr const char* kWhere = "audio";
constexpr int kVoiceChannel = 0;  // effects use the channels after it
constexpr int kChunkFrames = 1024;
// About a third of a second of stream ahead of the output.
constexpr size_t kStreamFrames = 16384;

std::unique_ptr<AudioEngine>& current() {
  static std::unique_ptr<AudioEngine> engine;
  return engine;
}

// Rounds to the mixer's integer scale, where full volume is 128: 0.5 becomes 64, and 1.7 is
// clamped to 1 and becomes 128.
int mixVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
}

// Runs on the audio thread. `udata` is the bare pointer hooked in openStream(), so the stream must
// stay alive until the hook is removed.
void SDLCALL pullStream(void* udata, Uint8* out, int bytes) {
  static_cast<PcmStream*>(udata)->read(out, bytes);
}

}  // namespace

// The old engine goes first: the mixer is global to the process, and assigning over it would run
// the old destructor after the new constructor had opened the output.
AudioEngine& AudioEngine::create(const AudioOptions& options) {
  destroy();
  current() = std::make_unique<AudioEngine>(Key(), options);
  return *current();
}

// Needs a live engine; check exists() first where there may be none. The reference dies with the
// next create() or destroy().
AudioEngine& AudioEngine::instance() {
  return *current();
}

bool AudioEngine::exists() {
  return current() != nullptr;
}

void AudioEngine::destroy() {
  current().reset();
}

AudioEngine::AudioEngine(Key, const AudioOptions& options) : options_(options) {
  if (!openOutput(options.output) && options.output == AudioOutput::Device) {
    logInfo(kWhere, "no sound device; playing on the silent output");
    openOutput(AudioOutput::Silent);
  }
  if (!open_) {
    logWarning(kWhere, std::string("no audio output at all: ") + Mix_GetError());
    return;
  }
  const int formats = Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
  if ((formats & (MIX_INIT_OGG | MIX_INIT_MP3)) != (MIX_INIT_OGG | MIX_INIT_MP3)) {
    logWarning(kWhere, "OGG or MP3 decoding is unavailable");
  }
  // One more than asked for, for the voice: 16 effect channels make 17, numbered 0 to 16. The
  // arrays take the count the mixer reports, so a channel number it returns is a valid index.
  const int channels = Mix_AllocateChannels(options_.effectChannels + 1);
  Mix_ReserveChannels(1);  // the voice channel is never taken by an effect
  channelEffect_.assign(static_cast<size_t>(channels), 0);
  channelVolume_.assign(static_cast<size_t>(channels), 1);
}

// The order matters: the stream is unhooked and playback halted before any sound is freed, and
// sounds are freed while the mixer is still open. The SDL calls undo those in openOutput().
AudioEngine::~AudioEngine() {
  if (!open_) return;
  closeStream();
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  if (music_) Mix_FreeMusic(music_);
  unloadEffects();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioEngine::openOutput(AudioOutput output) {
  // The hint picks SDL's silent driver; for the device it is cleared, so the system's own
  // choice (or the user's SDL_AUDIODRIVER) stands.
  SDL_SetHint(SDL_HINT_AUDIODRIVER, output == AudioOutput::Silent ? "dummy" : nullptr);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudioDevice(options_.frequency, AUDIO_S16SYS, PcmStream::kChannels, kChunkFrames,
                          nullptr, 0) != 0) {
    // Undoes the subsystem start, so that a second try with the silent hint chooses its driver
    // afresh.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  int rate = 0;
  Uint16 format = 0;
  int channels = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  rate_ = rate;
  open_ = true;
  const char* driver = SDL_GetCurrentAudioDriver();
  // Asks SDL which driver it took instead of trusting `output`, so a dummy driver chosen by the
  // environment also counts as no device.
  device_ = driver && std::string_view(driver) != "dummy";
  return true;
}

// Gives an empty string for a missing file, already logged, so callers need only test for empty.
std::string AudioEngine::resolve(std::string_view name) const {
  const SearchPaths* paths = options_.paths;
  if (!paths && Director::exists()) paths = &Director::instance().paths();
  const auto path = paths ? paths->resolve(name) : std::nullopt;
  if (!path) {
    logError(kWhere, "missing sound \"" + std::string(name) + "\"");
    return {};
  }
  return path->string();
}

// ---- Switches ----

void AudioEngine::setMusicEnabled(bool enabled) {
  if (musicEnabled_ == enabled) return;
  musicEnabled_ = enabled;
  if (!open_) return;
  if (stream_) {
    // A stream is muted, not stopped: the audio thread goes on draining it, so its played-frame
    // clock keeps running.
    stream_->setVolume(enabled ? musicVolume_ : 0);
  } else if (!enabled) {
    Mix_HaltMusic();  // the file and its name stay, to resume when switched on
  } else if (music_) {
    Mix_PlayMusic(music_, musicLoop_ ? -1 : 0);
  }
}

// Halts all channels, the voice channel included; switching on again restarts nothing.
void AudioEngine::setEffectsEnabled(bool enabled) {
  effectsEnabled_ = enabled;
  if (!enabled && open_) Mix_HaltChannel(-1);
}

// ---- Music ----

bool AudioEngine::playMusic(std::string_view name, bool loop) {
  if (!musicEnabled_ || !open_) return false;
  // Unhooks the stream before stopMusic(), which leaves the mixer alone while a stream is open.
  // The old piece is gone before the new name is looked up, so a missing file leaves silence.
  if (stream_) closeStream();
  stopMusic();
  const std::string path = resolve(name);
  if (path.empty()) return false;
  music_ = Mix_LoadMUS(path.c_str());
  if (!music_) {
    logError(kWhere, "cannot read the music \"" + std::string(name) + "\": " + Mix_GetError());
    return false;
  }
  musicName_ = std::string(name);
  musicLoop_ = loop;
  Mix_VolumeMusic(mixVolume(musicVolume_));
  if (Mix_PlayMusic(music_, loop ? -1 : 0) != 0) {
    logWarning(kWhere, std::string("cannot play music: ") + Mix_GetError());
    return false;
  }
  return true;
}

void AudioEngine::stopMusic() {
  if (!open_) return;
  if (!stream_) Mix_HaltMusic();
  if (music_) Mix_FreeMusic(music_);
  music_ = nullptr;
  musicName_.clear();
}

void AudioEngine::pauseMusic() {
  if (open_) Mix_PauseMusic();
  if (stream_) stream_->setPaused(true);
}

void AudioEngine::resumeMusic() {
  if (open_) Mix_ResumeMusic();
  if (stream_) stream_->setPaused(false);
}

// False while a stream holds the output, even though `music_` may still keep a file.
bool AudioEngine::musicPlaying() const {
  return open_ && music_ && !stream_ && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

void AudioEngine::setMusicVolume(float volume) {
  musicVolume_ = std::clamp(volume, 0.f, 1.f);
  if (open_) Mix_VolumeMusic(mixVolume(musicVolume_));
  // While music is off the stream stays muted; setMusicEnabled() applies the remembered volume
  // later.
  if (stream_ && musicEnabled_) stream_->setVolume(musicVolume_);
}

// ---- Effects ----

Mix_Chunk* AudioEngine::chunk(std::string_view name) {
  const std::string key(name);
  if (auto found = chunks_.find(key); found != chunks_.end()) return found->second;
  const std::string path = resolve(name);
  if (path.empty()) return nullptr;
  Mix_Chunk* sound = Mix_LoadWAV(path.c_str());
  if (!sound) {
    logError(kWhere, "cannot read the sound \"" + key + "\": " + Mix_GetError());
    return nullptr;
  }
  chunks_[key] = sound;
  return sound;
}

// Channel -1 lets the mixer pick a free unreserved one, so the volume can be set only after the
// start. An effect at 0.5 under an effects volume of 0.5 gives 0.25, or 32 of 128. Storing the new
// id makes the channel's earlier id stale.
EffectId AudioEngine::start(Mix_Chunk* sound, int channel, const EffectOptions& options) {
  const int used = Mix_PlayChannel(channel, sound, options.loop ? -1 : 0);
  if (used < 0) return 0;  // every channel busy: the effect is dropped
  const auto index = static_cast<size_t>(used);
  channelVolume_[index] = std::clamp(options.volume, 0.f, 1.f);
  Mix_Volume(used, mixVolume(channelVolume_[index] * effectsVolume_));
  const EffectId id = nextEffect_++;
  channelEffect_[index] = id;
  return id;
}

EffectId AudioEngine::playEffect(std::string_view name, EffectOptions options) {
  if (!effectsEnabled_ || !open_) return 0;
  Mix_Chunk* sound = chunk(name);
  return sound ? start(sound, -1, options) : 0;
}

EffectId AudioEngine::playVoice(std::string_view name, float volume) {
  if (!effectsEnabled_ || !open_) return 0;
  Mix_Chunk* sound = chunk(name);
  if (!sound) return 0;
  // Halted only once the new sound is loaded, so a missing file does not cut off the line being
  // spoken.
  Mix_HaltChannel(kVoiceChannel);
  return start(sound, kVoiceChannel, {.loop = false, .volume = volume});
}

void AudioEngine::stopVoice() {
  if (open_) Mix_HaltChannel(kVoiceChannel);
}

// An id whose channel has since been reused matches no slot, so a late call cannot stop someone
// else's effect.
void AudioEngine::stopEffect(EffectId id) {
  if (id == 0 || !open_) return;
  for (size_t channel = 0; channel < channelEffect_.size(); ++channel) {
    if (channelEffect_[channel] == id) {
      Mix_HaltChannel(static_cast<int>(channel));
      channelEffect_[channel] = 0;
    }
  }
}

void AudioEngine::stopAllEffects() {
  if (open_) Mix_HaltChannel(-1);
}

bool AudioEngine::effectPlaying(EffectId id) const {
  if (id == 0 || !open_) return false;
  for (size_t channel = 0; channel < channelEffect_.size(); ++channel) {
    // The id stays in its slot after the sound ends by itself, so the mixer has to say whether it
    // is still heard.
    if (channelEffect_[channel] == id) return Mix_Playing(static_cast<int>(channel)) != 0;
  }
  return false;
}

// Rescales sounding channels from their own stored volumes, so repeated changes do not accumulate;
// the voice channel follows too.
void AudioEngine::setEffectsVolume(float volume) {
  effectsVolume_ = std::clamp(volume, 0.f, 1.f);
  if (!open_) return;
  for (size_t channel = 0; channel < channelVolume_.size(); ++channel) {
    Mix_Volume(static_cast<int>(channel), mixVolume(channelVolume_[channel] * effectsVolume_));
  }
}

bool AudioEngine::preloadEffect(std::string_view name) {
  return open_ && chunk(name) != nullptr;
}

void AudioEngine::unloadEffects() {
  // Halted first, so no channel is still reading a chunk when it is freed.
  if (open_) Mix_HaltChannel(-1);
  for (auto& [name, sound] : chunks_) Mix_FreeChunk(sound);
  chunks_.clear();
}

// ---- Streams ----

std::shared_ptr<PcmStream> AudioEngine::openStream() {
  if (!open_) return nullptr;
  closeStream();
  Mix_HaltMusic();
  stream_ = std::make_shared<PcmStream>(rate_, kStreamFrames);
  stream_->setVolume(musicEnabled_ ? musicVolume_ : 0);
  Mix_HookMusic(pullStream, stream_.get());
  return stream_;
}

// A holder of an already replaced stream changes nothing here, so it cannot close its successor.
void AudioEngine::closeStream(const std::shared_ptr<PcmStream>& stream) {
  if (stream && stream == stream_) closeStream();
}

void AudioEngine::closeStream() {
  if (!stream_) return;
  // After the hook is gone the audio thread no longer reads the stream.
  Mix_HookMusic(nullptr, nullptr);
  // The caller may still hold the stream; once it is closed, its later writes return 0.
  stream_->close();
  stream_.reset();
}

}  // namespace hm
