#pragma once
// A score: the text the game's music and sound effects are written in, read into voices and
// the notes each plays. One line each:
//
//   tempo 96                  beats a minute (60 makes a beat a second, handy for effects)
//   loop                      the piece repeats: what rings past the end comes in at the start
//   gain 0.8                  of the whole mix
//   echo 0.32 0.3             a delay in seconds and how much of it comes back
//   voice lead square attack 0.01 decay 0.2 sustain 0.5 release 0.2 gain 0.4 pan -0.3
//   play lead x2: E5:0.5 G5 A5:1 R:0.5 [C4,E4,G4]:2
//
// A voice has a sound (sine, triangle, square, saw, pulse, noise, or the drums kick, snare
// and hat) and settings: attack, decay, sustain, release, gain, pan (−1 left to 1 right),
// vibrato (rate in Hz and depth in semitones), slide (semitones over each note), cutoff and
// highpass (Hz), duty (of a pulse). A note is a pitch (C4 is middle C, with # or b) or a
// chord in brackets, or R for a rest, or x for a drum hit, with its length in beats after a
// colon; a note without a length keeps the one before. Lines of one voice follow each other;
// "x2" plays a line twice. A word starting with "#" starts a comment.
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"

namespace hm::bake {

enum class Wave { Sine, Triangle, Square, Saw, Pulse, Noise, Kick, Snare, Hat };

struct Voice {
  std::string name;
  Wave wave = Wave::Sine;
  double attack = 0.005;
  double decay = 0.1;
  double sustain = 0.7;
  double release = 0.1;
  double gain = 0.5;
  double pan = 0;
  double vibratoRate = 0;
  double vibratoDepth = 0;  // semitones
  double slide = 0;         // semitones over each note
  double cutoff = 0;        // low-pass, 0 for none
  double highpass = 0;
  double duty = 0.5;
};

struct Note {
  double beat = 0;              // where it starts
  double length = 1;            // in beats
  std::vector<double> pitches;  // Hz; empty for a rest; one entry (any) for a drum hit
};

struct Part {
  size_t voice = 0;  // index into Score::voices
  std::vector<Note> notes;
  double beats = 0;  // where the next line goes on
};

struct Score {
  double tempo = 120;
  bool loop = false;
  double gain = 0.8;
  double echoSeconds = 0;
  double echoFeedback = 0;
  std::vector<Voice> voices;
  std::vector<Part> parts;  // one per voice that plays

  double secondsPerBeat() const { return 60.0 / tempo; }
  // The end of the longest part, in beats.
  double lengthInBeats() const;
};

// Errors give the line, after `name` when there is one.
Result<Score> parseScore(std::string_view text, std::string_view name);
// The frequency of a pitch name such as "A4" (440), "C#5" or "Bb3"; 0 when it is none.
double pitchToHz(std::string_view pitch);

}  // namespace hm::bake
