/*
 * Expands a seed into 256 bits of state and derives each distribution from next(). Every draw
 * advances that state, so the order of calls is part of the reproducible sequence.
 */
#include "base/Random.h"

namespace hm {
namespace {

// Advances x through the reference, so the four calls in reseed give different words and the state
// is never all zero, where the generator would be stuck.
uint64_t splitMix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

uint64_t rotl(uint64_t x, int k) {
  return (x << k) | (x >> (64 - k));
}

}  // namespace

void Random::reseed(uint64_t seed) {
  for (auto& word : state_) word = splitMix(seed);
}

// xoshiro256**
uint64_t Random::next() {
  const uint64_t result = rotl(state_[1] * 5, 7) * 9;
  const uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = rotl(state_[3], 45);
  return result;
}

int64_t Random::between(int64_t low, int64_t high) {
  if (high <= low) return low;
  const uint64_t span = static_cast<uint64_t>(high - low) + 1;
  if (span == 0) return static_cast<int64_t>(next());
  // Rejection keeps every value equally likely.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t draw;
  do {
    draw = next();
  } while (draw >= limit);
  return low + static_cast<int64_t>(draw % span);
}

double Random::unit() {
  // Keeps the top 53 bits, as many as a double holds exactly; the largest result is 1 - 2^-53.
  return static_cast<double>(next() >> 11) * 0x1.0p-53;
}

int Random::weighted(const std::vector<int64_t>& weights) {
  int64_t total = 0;
  for (int64_t w : weights) total += w > 0 ? w : 0;
  if (total <= 0) return -1;
  // Weights {2, 0, 3} give a pick of 1 to 5: 1 and 2 choose index 0, 3 to 5 choose index 2.
  int64_t pick = between(1, total);
  for (size_t i = 0; i < weights.size(); ++i) {
    if (weights[i] <= 0) continue;
    pick -= weights[i];
    if (pick <= 0) return static_cast<int>(i);
  }
  return static_cast<int>(weights.size()) - 1;
}

}  // namespace hm
