#pragma once
// Our own random source and distributions, so that one seed gives one sequence on every
// platform and compiler (the standard distributions differ between libraries).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace hm {

class Random {
 public:
  explicit Random(uint64_t seed = 0x5eed) { reseed(seed); }
  void reseed(uint64_t seed);

  uint64_t next();  // 64 uniformly random bits
  // A whole number in [low, high], both included; low when high < low.
  int64_t between(int64_t low, int64_t high);
  // A double in [0, 1).
  double unit();
  // True with the given probability, 0..1.
  bool chance(double probability) { return unit() < probability; }
  // An index drawn by weight; -1 when the weights are empty or all zero.
  int weighted(const std::vector<int64_t>& weights);
  template <class T>
  void shuffle(std::vector<T>& items) {
    for (size_t i = items.size(); i > 1; --i) {
      const size_t j = static_cast<size_t>(between(0, static_cast<int64_t>(i) - 1));
      std::swap(items[i - 1], items[j]);
    }
  }

 private:
  uint64_t state_[4];
};

}  // namespace hm
