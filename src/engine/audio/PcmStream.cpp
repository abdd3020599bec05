/*
 * Passes stereo frames from a writer to the audio thread through a fixed ring. write() adds behind
 * the queued frames and read() takes from `head_`, both under one mutex, while volume, pause and
 * close are atomics that need no lock.
 */
#include "engine/audio/PcmStream.h"

#include <algorithm>
#include <cstring>

namespace hm {

PcmStream::PcmStream(int rate, size_t capacityFrames)
    : rate_(rate), ring_(std::max<size_t>(capacityFrames, 1) * kChannels) {}

size_t PcmStream::freeFrames() const {
  std::lock_guard lock(mutex_);
  return ring_.size() / kChannels - size_;
}

size_t PcmStream::queuedFrames() const {
  std::lock_guard lock(mutex_);
  return size_;
}

size_t PcmStream::write(const int16_t* samples, size_t frames) {
  if (closed_.load()) return 0;
  std::lock_guard lock(mutex_);
  const size_t capacity = ring_.size() / kChannels;
  const size_t count = std::min(frames, capacity - size_);
  for (size_t i = 0; i < count; ++i) {
    // Wraps past the end: with capacity 8, head 6 and 3 queued, the next frame goes to slot 1.
    const size_t at = (head_ + size_ + i) % capacity;
    ring_[at * kChannels] = samples[i * kChannels];
    ring_[at * kChannels + 1] = samples[i * kChannels + 1];
  }
  size_ += count;
  return count;
}

void PcmStream::close() {
  closed_.store(true);
  std::lock_guard lock(mutex_);
  size_ = 0;
}

void PcmStream::read(uint8_t* out, int bytes) {
  const size_t wanted = static_cast<size_t>(std::max(bytes, 0)) / (kChannels * sizeof(int16_t));
  auto* samples = reinterpret_cast<int16_t*>(out);
  // Silence comes first, so a paused, closed or short stream leaves no stale samples in the
  // output.
  std::memset(out, 0, static_cast<size_t>(std::max(bytes, 0)));
  if (closed_.load() || paused_.load()) return;
  const float volume = std::clamp(volume_.load(), 0.f, 1.f);
  std::lock_guard lock(mutex_);
  const size_t capacity = ring_.size() / kChannels;
  const size_t count = std::min(wanted, size_);
  for (size_t i = 0; i < count; ++i) {
    const size_t at = (head_ + i) % capacity;
    for (int c = 0; c < kChannels; ++c) {
      samples[i * kChannels + c] = static_cast<int16_t>(ring_[at * kChannels + c] * volume);
    }
  }
  head_ = (head_ + count) % capacity;
  size_ -= count;
  // Counts only frames taken from the ring, so the clock stands still during silence from a pause
  // or an empty queue.
  played_.fetch_add(count);
}

}  // namespace hm
