#pragma once
// Decodes one movie on a thread of its own, a few pictures ahead of the screen, so that the
// frame loop never waits on a decoder: the loop takes the newest picture that is due and hands
// the buffer back. The sound track, once a stream is attached, is fed from the same thread.
// Opening the file also happens there; the loop learns of it, or of a failure, by asking.
// Frames stepped without the clock's pacing may wait for the decoder instead (awaitOpen,
// awaitPictures), so that a movie lasts its own length in frames however busy the machine.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/video/MovieModuleApi.h"

namespace hm {

class PcmStream;

class MovieDecoder {
 public:
  enum class State { Opening, Open, Failed };
  struct Frame {
    std::vector<uint8_t> rgba;  // width × height × 4, rows from the top
    double seconds = 0;         // when it is due, from the start of the first lap
  };

  // `audioRate` 0 decodes no sound.
  MovieDecoder(const HmMovieModule& module, std::string path, int audioRate, bool loop);
  ~MovieDecoder();
  MovieDecoder(const MovieDecoder&) = delete;
  MovieDecoder& operator=(const MovieDecoder&) = delete;

  State state() const { return state_.load(); }
  std::string error() const;
  // Valid once the state is Open.
  const HmMovieInfo& info() const { return info_; }

  // The newest picture due at `seconds`; older ones are dropped. Give it back with recycle().
  std::optional<Frame> take(double seconds);
  void recycle(Frame frame);
  // The decoder reached the end (never when looping) and every picture was taken.
  bool finished() const;
  // When the last picture taken stops being shown.
  double endSeconds() const;
  int framesDecoded() const { return decoded_.load(); }

  void attachAudio(std::shared_ptr<PcmStream> stream);
  void setPaused(bool paused);

  // Block until the file is open or has failed, for at most `limit`.
  void awaitOpen(std::chrono::milliseconds limit);
  // Block until every picture due by `seconds` is decoded (or the movie has ended, failed or
  // is paused, or every buffer waits to be taken), for at most `limit`.
  void awaitPictures(double seconds, std::chrono::milliseconds limit);

 private:
  void run();
  bool pumpAudio(void* movie, std::vector<int16_t>& scratch);
  bool decodeOne(void* movie);
  void setFailed(std::string why);

  const HmMovieModule& module_;
  const std::string path_;
  const int audioRate_;
  const bool loop_;
  HmMovieInfo info_{};

  mutable std::mutex mutex_;
  std::condition_variable wake_;      // the decoder's thread: a buffer is free, or stop
  std::condition_variable progress_;  // the frame loop: opened, a picture decoded, the end
  std::deque<Frame> ready_;
  std::vector<std::vector<uint8_t>> spare_;
  std::shared_ptr<PcmStream> audio_;
  std::string error_;
  bool stopping_ = false;
  bool paused_ = false;
  bool videoEnded_ = false;
  bool audioEnded_ = false;
  double lapOffset_ = 0;  // added to the times of the current lap
  double endSeconds_ = 0;
  std::atomic<State> state_{State::Opening};
  std::atomic<int> decoded_{0};
  std::thread thread_;
};

}  // namespace hm
