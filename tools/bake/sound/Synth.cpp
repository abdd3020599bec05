/*
 * Renders a score note by note into one stereo buffer, sized beforehand for the piece and its
 * tail. Notes are added over each other, then the echo runs over the whole mix, the tail is folded
 * into the start or trimmed, and tanh brings the result within −1..1. The echo has to come before
 * the fold, so that its repeats past the end wrap round as well. Noise seeds are drawn in the
 * order of parts and notes, so moving a note changes the noise of those after it.
 */
#include "tools/bake/sound/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hm::bake {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// A piece that loops renders this much further, to fold its ringing tail into the start.
constexpr double kTailSeconds = 3;

// A small, fixed noise source: the same score makes the same sound on every machine.
class Noise {
 public:
  // A state of 0 would stay 0 under the shifts and xors below, so it is replaced by 1.
  explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
  double next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 2147483648.0 - 1.0;
  }

 private:
  uint32_t state_;
};

// Softens the step of a square or saw wave where it jumps, against aliasing.
double polyBlep(double t, double dt) {
  // Only the samples within one step of the jump are changed. Just after it the correction climbs
  // from −1 to 0, just before it from 0 to 1: a square at phase 0 becomes 1 − 1 = 0, halfway up.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

// The loudness at `t` of a note held for `gate` seconds. The release fades from the level reached
// at the gate, not from sustain, so a short note does not jump: with attack 0.1 and gate 0.05 it
// fades from 0.5.
double envelope(const Voice& v, double t, double gate) {
  auto held = [&](double at) {
    if (at < v.attack) return v.attack > 0 ? at / v.attack : 1.0;
    const double d = at - v.attack;
    if (d < v.decay) return 1 - (1 - v.sustain) * (d / v.decay);
    return v.sustain;
  };
  if (t < gate) return held(t);
  if (v.release <= 0) return 0;
  const double after = t - gate;
  return after >= v.release ? 0 : held(gate) * (1 - after / v.release);
}

double tone(const Voice& v, double phase, double dt, Noise& noise) {
  switch (v.wave) {
    case Wave::Sine:
      return std::sin(kTwoPi * phase);
    case Wave::Triangle:
      return 1 - 4 * std::abs(phase - 0.5);
    case Wave::Square:
    case Wave::Pulse: {
      const double duty = v.wave == Wave::Square ? 0.5 : v.duty;
      double s = phase < duty ? 1 : -1;
      s += polyBlep(phase, dt);
      // The falling edge is at `duty`; the shift brings it to 0, where polyBlep expects a jump.
      // With duty 0.25, phase 0.25 becomes 0.
      s -= polyBlep(std::fmod(phase + 1 - duty, 1.0), dt);
      return s;
    }
    case Wave::Saw:
      // A saw jumps down where a square jumps up, so the correction is subtracted.
      return 2 * phase - 1 - polyBlep(phase, dt);
    default:
      return noise.next();
  }
}

// One drum hit at `t` seconds into it.
double drum(const Voice& v, double t, double& phase, double rate, Noise& noise) {
  switch (v.wave) {
    case Wave::Kick: {
      const double hz = 45 + 110 * std::exp(-t * 28);
      phase = std::fmod(phase + hz / rate, 1.0);
      return std::sin(kTwoPi * phase) * std::exp(-t * 9) + noise.next() * 0.1 * std::exp(-t * 120);
    }
    case Wave::Snare: {
      phase = std::fmod(phase + 185 / rate, 1.0);
      return 0.45 * std::sin(kTwoPi * phase) * std::exp(-t * 22) +
             0.8 * noise.next() * std::exp(-t * 16);
    }
    default:  // hat
      return noise.next() * std::exp(-t * 55);
  }
}

// A note of a voice, added into the mix from its start.
void renderNote(const Voice& v, const Note& note, double secondsPerBeat, int rate, uint32_t seed,
                std::vector<float>& mix) {
  const double start = note.beat * secondsPerBeat;
  const double gate = note.length * secondsPerBeat;
  // Relies on the drums standing last in Wave, from Kick on.
  const bool isDrum = v.wave >= Wave::Kick;
  const double span = isDrum ? std::max(gate, 0.6) : gate + v.release;
  const auto first = static_cast<size_t>(std::llround(start * rate));
  const auto count = static_cast<size_t>(span * rate);
  // Equal-power panning: the squares of both sides add up to 1. Pan 0 gives 0.707 each, pan −1
  // gives 1 and 0.
  const double left = std::cos((v.pan + 1) * std::numbers::pi / 4);
  const double right = std::sin((v.pan + 1) * std::numbers::pi / 4);
  // The share of the way a one-pole filter moves to its input at each sample; 1 follows it
  // exactly, which is no filter.
  const double low = v.cutoff > 0 ? 1 - std::exp(-kTwoPi * v.cutoff / rate) : 1;
  const double high = v.highpass > 0 ? 1 - std::exp(-kTwoPi * v.highpass / rate) : 0;
  // Keeps chords from growing too loud: four pitches play at half gain each. Rests must not get
  // here, as they would divide by zero.
  const double voiceGain = v.gain / std::sqrt(static_cast<double>(note.pitches.size()));
  Noise noise(seed);
  for (const double hz : note.pitches) {
    double phase = 0, lowState = 0, highState = 0;
    for (size_t i = 0; i < count; ++i) {
      const double t = static_cast<double>(i) / rate;
      double s = 0;
      if (isDrum) {
        s = drum(v, t, phase, rate, noise);
      } else {
        const double amp = envelope(v, t, gate);
        // The test on t keeps the note alive at its first sample, where the attack also gives 0.
        if (amp <= 0 && t > gate) break;
        double semis = v.slide * std::min(t / std::max(gate, 1e-6), 1.0);
        if (v.vibratoRate > 0) {
          // Vibrato grows in after the attack, as a player's would.
          const double depth = v.vibratoDepth * std::min(1.0, t / (v.attack + 0.15));
          semis += depth * std::sin(kTwoPi * v.vibratoRate * t);
        }
        const double f = hz * std::pow(2.0, semis / 12);
        const double dt = f / rate;
        s = tone(v, phase, dt, noise) * amp;
        phase = std::fmod(phase + dt, 1.0);
      }
      lowState += low * (s - lowState);
      s = lowState;
      if (high > 0) {
        highState += high * (s - highState);
        s -= highState;
      }
      const size_t at = (first + i) * 2;
      if (at + 1 >= mix.size()) break;
      mix[at] += static_cast<float>(s * voiceGain * left);
      mix[at + 1] += static_cast<float>(s * voiceGain * right);
    }
  }
}

void applyEcho(const Score& score, int rate, std::vector<float>& mix) {
  if (score.echoSeconds <= 0 || score.echoFeedback <= 0) return;
  // Whole frames times two, so the delay is even and `+ 1` below really reaches the other side.
  const auto delay = static_cast<size_t>(score.echoSeconds * rate) * 2;
  // The echo crosses over between the sides, which widens it.
  for (size_t i = delay; i + 1 < mix.size(); i += 2) {
    // Reads samples that already carry echo, so repeats repeat: with feedback 0.3 they come back
    // at 0.3, then 0.09.
    mix[i] += static_cast<float>(score.echoFeedback * mix[i - delay + 1]);
    mix[i + 1] += static_cast<float>(score.echoFeedback * mix[i - delay]);
  }
}

}  // namespace

Pcm synthesize(const Score& score, int rate) {
  Pcm pcm;
  pcm.rate = rate;
  const double length = score.lengthInBeats() * score.secondsPerBeat();
  const auto frames = static_cast<size_t>(std::ceil(length * rate));
  double longestRelease = 0.6;
  for (const Voice& v : score.voices) longestRelease = std::max(longestRelease, v.release);
  const double tail = score.loop ? kTailSeconds : longestRelease + score.echoSeconds * 6;
  std::vector<float> mix((frames + static_cast<size_t>(tail * rate)) * 2, 0.f);
  uint32_t seed = 0x9e3779b9u;
  for (const Part& part : score.parts) {
    const Voice& voice = score.voices[part.voice];
    for (const Note& note : part.notes) {
      // Moves on for rests too, so turning a note into a rest leaves the noise of the others as it
      // was.
      seed = seed * 1664525u + 1013904223u;
      if (!note.pitches.empty()) {
        renderNote(voice, note, score.secondsPerBeat(), rate, seed, mix);
      }
    }
  }
  applyEcho(score, rate, mix);
  if (score.loop) {
    // What rings past the end is heard again over the start of the next round.
    for (size_t i = frames * 2; i < mix.size(); ++i) mix[i - frames * 2] += mix[i];
    mix.resize(frames * 2);
  } else {
    // Trailing silence is cut.
    size_t end = mix.size();
    while (end > frames * 2 && std::abs(mix[end - 1]) < 1e-4f) --end;
    // An odd end is rounded up, so that the last frame keeps both its sides.
    mix.resize(end + (end % 2));
  }
  for (float& s : mix) s = static_cast<float>(std::tanh(s * score.gain));
  pcm.samples = std::move(mix);
  return pcm;
}

std::vector<int16_t> toInt16(const Pcm& pcm) {
  std::vector<int16_t> out(pcm.samples.size());
  for (size_t i = 0; i < out.size(); ++i) {
    out[i] = static_cast<int16_t>(std::lround(std::clamp(pcm.samples[i], -1.f, 1.f) * 32767));
  }
  return out;
}

}  // namespace hm::bake
