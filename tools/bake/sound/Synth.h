#pragma once
// Plays a score into stereo samples: each note of each voice is an oscillator shaped by its
// envelope, vibrato, slide and filters, panned into the mix; the mix goes through the echo
// and a soft limiter. Drums are made from tones and noise. Everything is computed from the
// score alone (noise from a fixed seed), so the same score always gives the same sound.
#include <cstdint>
#include <vector>

#include "tools/bake/sound/Score.h"

namespace hm::bake {

struct Pcm {
  int rate = 44100;
  std::vector<float> samples;  // interleaved stereo, −1..1
  size_t frames() const { return samples.size() / 2; }
};

Pcm synthesize(const Score& score, int rate = 44100);
// 16-bit interleaved stereo, for the writers.
std::vector<int16_t> toInt16(const Pcm& pcm);

}  // namespace hm::bake
