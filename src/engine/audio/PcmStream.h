#pragma once
// Sound pushed from the frame thread and pulled by the audio thread: a bounded ring of
// 16-bit stereo frames. A movie writes its decoded sound track here and reads back how much
// has been heard, which is its clock. An empty ring plays silence; a full one takes no more
// until the audio thread has caught up.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace hm {

class PcmStream {
 public:
  static constexpr int kChannels = 2;

  PcmStream(int rate, size_t capacityFrames);

  int rate() const { return rate_; }
  // Copies as many of `frames` interleaved stereo frames as there is room for; returns that
  // count.
  size_t write(const int16_t* samples, size_t frames);
  size_t freeFrames() const;
  size_t queuedFrames() const;
  // Frames handed to the output so far; with the rate, the time heard.
  uint64_t playedFrames() const { return played_.load(); }
  void setVolume(float volume) { volume_.store(volume); }
  // Stops taking and giving sound; what is queued is dropped.
  void close();
  bool closed() const { return closed_.load(); }
  // Paused streams give silence and keep their queue.
  void setPaused(bool paused) { paused_.store(paused); }

  // The audio thread's side: fills `bytes` of 16-bit stereo output, silence where the ring
  // runs dry.
  void read(uint8_t* out, int bytes);

 private:
  int rate_;
  mutable std::mutex mutex_;
  std::vector<int16_t> ring_;  // capacity × channels samples
  size_t head_ = 0;            // next frame to read
  size_t size_ = 0;            // frames queued
  std::atomic<uint64_t> played_{0};
  std::atomic<float> volume_{1};
  std::atomic<bool> closed_{false};
  std::atomic<bool> paused_{false};
};

}  // namespace hm
