/*
 * Runs a movie as a small state machine. play() creates the decoder, and update() then polls it:
 * once the file is open it makes the texture, and while playing it advances the clock by each
 * frame's dt and uploads the picture due at that time. Stopping, completing and failing all pass
 * through release(), which drops decoder, sound stream and texture together. Events are only
 * queued where they arise and reach the listeners at the end of update(), so a listener never runs
 * inside play(), pause() or stop().
 */
#include "engine/video/VideoPlayer.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>

#include "base/Log.h"
#include "base/SearchPaths.h"
#include "engine/Director.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/PcmStream.h"
#include "engine/render/Renderer.h"
#include "engine/video/MovieDecoder.h"
#include "engine/video/MovieModule.h"

namespace hm {
namespace {

constexpr const char* kWhere = "video";
// Frames stepped without pacing wait this long at most for a picture: a bound on a decoder
// that has stopped, never reached by one that is merely slow.
constexpr auto kLongestWait = std::chrono::seconds(10);

}  // namespace

VideoPlayer::VideoPlayer() {
  onUpdate([this](double dt) { update(dt); });
}

VideoPlayer::~VideoPlayer() {
  release();
}

bool VideoPlayer::available() {
  return MovieModule::get() != nullptr;
}

void VideoPlayer::setFileName(std::string_view resourceName) {
  file_ = std::string(resourceName);
}

void VideoPlayer::setKeepAspectRatio(bool keep) {
  keepAspect_ = keep;
  markDirty();
}

// The file name and the loop flag are read here, so changing them later affects only the next
// play(). The clock restarts at zero, and a failure is queued like any other event rather than
// returned.
void VideoPlayer::play() {
  release();
  clock_ = 0;
  shown_ = 0;
  std::string why;
  const HmMovieModule* module = MovieModule::get(&why);
  if (!module) return fail(why, false);
  const auto path = Director::instance().paths().resolve(file_);
  if (!path) return fail("missing movie \"" + file_ + "\"", true);
  const bool sound = AudioEngine::exists() && AudioEngine::instance().open();
  // A rate of 0 makes the decoder ignore the sound track, so a game without an open audio device
  // still shows the pictures.
  const int rate = sound ? AudioEngine::instance().outputRate() : 0;
  decoder_ = std::make_unique<MovieDecoder>(*module, path->string(), rate, loop_);
  phase_ = Phase::Opening;
}

void VideoPlayer::pause() {
  if (phase_ != Phase::Playing) return;
  phase_ = Phase::Paused;
  decoder_->setPaused(true);
  if (audio_) audio_->setPaused(true);
  queue(VideoEvent::Paused);
}

void VideoPlayer::resume() {
  if (phase_ != Phase::Paused) return;
  phase_ = Phase::Playing;
  decoder_->setPaused(false);
  if (audio_) audio_->setPaused(false);
  queue(VideoEvent::Playing);
}

void VideoPlayer::stop() {
  // Nothing is queued when no playback is under way, so a second stop() brings no second Stopped.
  if (phase_ == Phase::Idle || phase_ == Phase::Done) return;
  finish(VideoEvent::Stopped);
}

bool VideoPlayer::isPlaying() const {
  return phase_ == Phase::Opening || phase_ == Phase::Playing;
}

int VideoPlayer::framesDecoded() const {
  return decoder_ ? decoder_->framesDecoded() : 0;
}

void VideoPlayer::onExit() {
  Node::onExit();
  // A player leaving the screen lets its thread, file and sound go at once.
  release();
  // Leaving the screen queues no event. Done also keeps a later resume() or update() from reaching
  // the decoder that was just destroyed.
  if (phase_ != Phase::Idle) phase_ = Phase::Done;
}

// The decoder goes first, because its thread feeds the stream that is closed next. Callers must
// leave the Opening, Playing and Paused phases afterwards, since those use decoder_ without a null
// check.
void VideoPlayer::release() {
  decoder_.reset();
  if (audio_ && AudioEngine::exists()) AudioEngine::instance().closeStream(audio_);
  audio_.reset();
  texture_.reset();
}

void VideoPlayer::fail(const std::string& why, bool missingAsset) {
  if (missingAsset) {
    logError(kWhere, why);
  } else {
    logWarning(kWhere, "\"" + file_ + "\" cannot play: " + why);
  }
  release();
  phase_ = Phase::Done;
  queue(VideoEvent::Failed);
}

void VideoPlayer::finish(VideoEvent event) {
  release();
  phase_ = Phase::Done;
  markDirty();
  queue(event);
}

void VideoPlayer::started() {
  const HmMovieInfo& info = decoder_->info();
  movieSize_ = {static_cast<float>(info.width), static_cast<float>(info.height)};
  // A size set by the owner is kept. Only when the width or height is still zero does the node
  // take the movie's own size, one unit per pixel.
  if (contentSize().width <= 0 || contentSize().height <= 0) setContentSize(movieSize_);
  SDL_Texture* texture =
      SDL_CreateTexture(Director::instance().sdlRenderer(), SDL_PIXELFORMAT_RGBA32,
                        SDL_TEXTUREACCESS_STREAMING, info.width, info.height);
  if (!texture) return fail(std::string("no texture: ") + SDL_GetError(), false);
  texture_ = std::make_shared<Texture>(texture, info.width, info.height, 1.f);
  if (info.hasAudio && AudioEngine::exists()) {
    audio_ = AudioEngine::instance().openStream();
    if (audio_) decoder_->attachAudio(audio_);
  }
  phase_ = Phase::Playing;
  queue(VideoEvent::Playing);
}

void VideoPlayer::showDue() {
  // When no new picture is due the texture keeps the last one. SDL copies the pixels during the
  // update, so the buffer can go back to the decoder right after it. Rows are packed without gaps:
  // a picture 640 pixels wide has a pitch of 2560 bytes.
  auto frame = decoder_->take(clock_);
  if (!frame) return;
  SDL_UpdateTexture(texture_->sdl(), nullptr, frame->rgba.data(), texture_->pixelWidth() * 4);
  decoder_->recycle(std::move(*frame));
  ++shown_;
  markDirty();
}

void VideoPlayer::update(double dt) {
  // Paced to the clock, the game never waits on the decoder: a late picture is skipped. Frames
  // stepped as fast as they come (tests, shots) would outrun it, and the movie would last as
  // many frames as the machine is busy; there the frame waits for its picture instead.
  const bool unpaced = !Director::instance().paced();
  if (phase_ == Phase::Opening) {
    if (unpaced) decoder_->awaitOpen(kLongestWait);
    switch (decoder_->state()) {
      case MovieDecoder::State::Opening:
        break;
      case MovieDecoder::State::Failed:
        // error() returns a copy, which outlives the decoder that fail() destroys.
        fail(decoder_->error(), false);
        break;
      case MovieDecoder::State::Open:
        started();
        break;
    }
  } else if (phase_ == Phase::Playing) {
    clock_ += dt;
    if (unpaced) decoder_->awaitPictures(clock_, kLongestWait);
    showDue();
    if (decoder_->state() == MovieDecoder::State::Failed) {
      fail(decoder_->error(), false);
    } else if (decoder_->finished() && clock_ >= decoder_->endSeconds()) {
      finish(VideoEvent::Completed);
    }
  }
  deliver();
}

void VideoPlayer::deliver() {
  if (pending_.empty()) return;
  // The queue is emptied before any listener runs, so an event caused by a listener, such as one
  // calling stop(), waits for the next update.
  const std::vector<VideoEvent> events = std::move(pending_);
  pending_.clear();
  const LifetimeWatch alive(lifetime());
  // A copy: a listener may add another.
  const std::vector<Listener> listeners = listeners_;
  for (VideoEvent event : events) {
    for (const Listener& listener : listeners) {
      listener(event);
      // A listener may destroy this player. The events and listeners being walked are locals, so
      // returning here touches no member.
      if (!alive.alive()) return;
    }
  }
}

void VideoPlayer::draw(Renderer& renderer, const DrawState& state) {
  if (!texture_ || shown_ == 0) return;
  Rect dest = localBounds();
  if (keepAspect_ && movieSize_.width > 0 && movieSize_.height > 0) {
    // The smaller ratio makes the whole picture fit, and the rest is split evenly as margins. A
    // 1280 × 640 movie in a 640 × 480 node gets min(0.5, 0.75) = 0.5, so it is drawn 640 × 320
    // with 80 left above and below.
    const float scale = std::min(dest.width / movieSize_.width, dest.height / movieSize_.height);
    const Size fitted{movieSize_.width * scale, movieSize_.height * scale};
    dest = {(dest.width - fitted.width) / 2, (dest.height - fitted.height) / 2, fitted.width,
            fitted.height};
  }
  const Rect region{0, 0, movieSize_.width, movieSize_.height};
  renderer.drawTexture(*texture_, region, dest, state.world, state.color);
}

}  // namespace hm
