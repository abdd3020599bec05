#pragma once
// The bounds every decoder of outside bytes keeps, so that hostile or broken input ends in an
// error with bounded memory and time: the input's size, nesting depth, entries per reference
// table, and the memory of the values built (which also bounds what references may copy).
#include <algorithm>
#include <cstddef>

namespace hm {

struct DecodeLimits {
  size_t maxInputBytes = size_t{64} << 20;
  int maxDepth = 64;
  size_t maxReferences = size_t{1} << 22;
  size_t maxOutputBytes = size_t{256} << 20;
  // When set, the values built may also cost no more than this many bytes per byte of input
  // beyond the floor, so that a small input cannot reference its way into a large one.
  size_t maxOutputPerInputByte = 0;
  size_t outputFloorBytes = size_t{256} << 10;
};

// What one decode may still spend. Charged for every value built, copies included.
class DecodeBudget {
 public:
  DecodeBudget(const DecodeLimits& limits, size_t inputBytes) : limits_(limits) {
    const size_t perByte = limits.maxOutputPerInputByte;
    if (perByte == 0) return;
    const size_t room =
        (limits_.maxOutputBytes - std::min(limits_.maxOutputBytes, limits.outputFloorBytes)) /
        perByte;
    limits_.maxOutputBytes = std::min(
        limits_.maxOutputBytes, limits.outputFloorBytes + std::min(inputBytes, room) * perByte);
  }

  const DecodeLimits& limits() const { return limits_; }
  bool charge(size_t bytes) {
    if (bytes > limits_.maxOutputBytes - spent_) return false;
    spent_ += bytes;
    return true;
  }
  size_t left() const { return limits_.maxOutputBytes - spent_; }
  bool enter() { return ++depth_ <= limits_.maxDepth; }
  void leave() { --depth_; }
  int depth() const { return depth_; }

 private:
  DecodeLimits limits_;
  size_t spent_ = 0;
  int depth_ = 0;
};

// Holds one level of nesting for the scope of one container.
class DepthGuard {
 public:
  explicit DepthGuard(DecodeBudget& budget) : budget_(budget), ok_(budget.enter()) {}
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;
  ~DepthGuard() { budget_.leave(); }
  bool ok() const { return ok_; }

 private:
  DecodeBudget& budget_;
  bool ok_;
};

}  // namespace hm
