/*
 * Decodes a movie on a thread of its own, a few pictures ahead of playback. Picture buffers
 * circulate: decodeOne() fills one from spare_ and queues it in ready_, take() hands it out, and
 * recycle() brings it back. The mutex guards the queues and flags; wake_ rouses the decoding
 * thread, and progress_ tells waiting callers that it got further. The movie handle is used by
 * that thread alone, from open to close.
 */
#include "engine/video/MovieDecoder.h"

#include <chrono>

#include "engine/audio/PcmStream.h"

namespace hm {
namespace {

constexpr int kPicturesAhead = 3;
constexpr int kAudioChunkFrames = 2048;
constexpr auto kIdleWait = std::chrono::milliseconds(5);

}  // namespace

MovieDecoder::MovieDecoder(const HmMovieModule& module, std::string path, int audioRate, bool loop)
    : module_(module), path_(std::move(path)), audioRate_(audioRate), loop_(loop) {
  thread_ = std::thread([this] { run(); });
}

MovieDecoder::~MovieDecoder() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  // The flag was set under the mutex, so the thread cannot miss it between its check and its wait;
  // join() then waits for the step in progress.
  wake_.notify_all();
  thread_.join();
}

std::string MovieDecoder::error() const {
  std::lock_guard lock(mutex_);
  return error_;
}

void MovieDecoder::setFailed(std::string why) {
  std::lock_guard lock(mutex_);
  error_ = std::move(why);
  state_.store(State::Failed);
  progress_.notify_all();
}

void MovieDecoder::run() {
  char reason[256] = {};
  void* movie = module_.open(path_.c_str(), audioRate_, reason, sizeof reason);
  if (!movie) return setFailed(reason);
  module_.info(movie, &info_);
  if (info_.width <= 0 || info_.height <= 0) {
    module_.close(movie);
    return setFailed("it has no picture size");
  }
  {
    std::lock_guard lock(mutex_);
    for (int i = 0; i < kPicturesAhead; ++i) {
      // Four bytes a pixel: a 1280x720 movie takes 3,686,400 bytes a buffer, about 11 MB for the
      // three.
      spare_.emplace_back(static_cast<size_t>(info_.width) * info_.height * 4);
    }
    state_.store(State::Open);
  }
  progress_.notify_all();
  std::vector<int16_t> scratch(size_t{kAudioChunkFrames} * 2);
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !paused_; });
      if (stopping_) break;
    }
    const bool fed = pumpAudio(movie, scratch);
    const bool decoded = decodeOne(movie);
    if (state_.load() == State::Failed) break;
    if (!fed && !decoded) {
      std::unique_lock lock(mutex_);
      // Nothing here signals wake_ when the audio stream drains, so the short timeout makes the
      // loop look again.
      wake_.wait_for(lock, kIdleWait);
    }
  }
  module_.close(movie);
}

bool MovieDecoder::pumpAudio(void* movie, std::vector<int16_t>& scratch) {
  std::shared_ptr<PcmStream> stream;
  {
    std::lock_guard lock(mutex_);
    if (audioEnded_) return false;
    // The copy keeps the stream alive while it is written without the lock, even if attachAudio()
    // swaps it meanwhile.
    stream = audio_;
  }
  if (!stream) return false;
  bool fed = false;
  // Reads only when a whole chunk fits: with 5000 frames free, two full chunks go in and 904 stay
  // free.
  while (stream->freeFrames() >= kAudioChunkFrames) {
    const int frames = module_.readAudio(movie, scratch.data(), kAudioChunkFrames);
    if (frames <= 0) {
      std::lock_guard lock(mutex_);
      audioEnded_ = true;  // the end, or a broken track: the pictures go on without it
      break;
    }
    stream->write(scratch.data(), static_cast<size_t>(frames));
    fed = true;
  }
  return fed;
}

bool MovieDecoder::decodeOne(void* movie) {
  std::vector<uint8_t> buffer;
  {
    std::lock_guard lock(mutex_);
    if (videoEnded_ || spare_.empty()) return false;
    buffer = std::move(spare_.back());
    spare_.pop_back();
  }
  double seconds = 0;
  // Runs without the lock, so take() is not held up by a slow picture; the buffer belongs to this
  // call meanwhile.
  const int got = module_.nextFrame(movie, buffer.data(), info_.width * 4, &seconds);
  std::lock_guard lock(mutex_);
  if (got == 1) {
    // Times keep rising across laps: if the last picture of a lap is due at 9.96 and lasts 0.04,
    // endSeconds_ is 10 and the next lap's picture at 0 is due at 10.
    const double due = lapOffset_ + seconds;
    endSeconds_ = due + info_.frameSeconds;
    ready_.push_back({std::move(buffer), due});
    decoded_.fetch_add(1);
    progress_.notify_all();
    return true;
  }
  spare_.push_back(std::move(buffer));
  if (got < 0) {
    error_ = "a picture could not be decoded";
    state_.store(State::Failed);
    progress_.notify_all();
    return false;
  }
  if (!loop_) {
    videoEnded_ = true;
    progress_.notify_all();
    return false;
  }
  if (module_.rewind(movie) != 0) {
    error_ = "it cannot be played again from the start";
    state_.store(State::Failed);
    progress_.notify_all();
    return false;
  }
  lapOffset_ = endSeconds_;
  // A track that ran out before the pictures did is read again in the new lap.
  audioEnded_ = false;
  return true;
}

std::optional<MovieDecoder::Frame> MovieDecoder::take(double seconds) {
  std::optional<Frame> due;
  {
    std::lock_guard lock(mutex_);
    while (!ready_.empty() && ready_.front().seconds <= seconds) {
      // Late pictures are skipped: with 0.00, 0.04 and 0.08 ready, take(0.05) returns 0.04,
      // reclaims 0.00 and leaves 0.08. The caller must recycle() what it gets, or decoding stops
      // for want of buffers.
      if (due) spare_.push_back(std::move(due->rgba));
      due = std::move(ready_.front());
      ready_.pop_front();
    }
  }
  if (due) wake_.notify_all();
  return due;
}

void MovieDecoder::recycle(Frame frame) {
  {
    std::lock_guard lock(mutex_);
    spare_.push_back(std::move(frame.rgba));
  }
  wake_.notify_all();
}

bool MovieDecoder::finished() const {
  std::lock_guard lock(mutex_);
  // Stays false for a looping movie, whose videoEnded_ is not set, and after a failure before the
  // end.
  return videoEnded_ && ready_.empty();
}

double MovieDecoder::endSeconds() const {
  std::lock_guard lock(mutex_);
  return endSeconds_;
}

void MovieDecoder::attachAudio(std::shared_ptr<PcmStream> stream) {
  {
    std::lock_guard lock(mutex_);
    audio_ = std::move(stream);
  }
  wake_.notify_all();
}

void MovieDecoder::awaitOpen(std::chrono::milliseconds limit) {
  std::unique_lock lock(mutex_);
  progress_.wait_for(lock, limit, [this] { return state_.load() != State::Opening; });
}

void MovieDecoder::awaitPictures(double seconds, std::chrono::milliseconds limit) {
  std::unique_lock lock(mutex_);
  progress_.wait_for(lock, limit, [this, seconds] {
    // An empty spare_ ends the wait too, since no further picture can be decoded until a buffer
    // comes back.
    return state_.load() != State::Open || paused_ || videoEnded_ || spare_.empty() ||
           endSeconds_ > seconds;
  });
}

void MovieDecoder::setPaused(bool paused) {
  {
    std::lock_guard lock(mutex_);
    paused_ = paused;
  }
  wake_.notify_all();
}

}  // namespace hm
