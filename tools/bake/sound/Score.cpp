/*
 * Reads the text form of a score, one command a line, into voices and the parts they play.
 * parseScore() feeds the lines in order to a Reader, which keeps the score built so far, and takes
 * the result from finish(). Order matters in the text: a voice has to be given before a line plays
 * it, and each play line goes on where that voice's last one ended. The first error stops the
 * reading and carries its line number. Pitches become frequencies here, while times stay in beats.
 */
#include "tools/bake/sound/Score.h"

#include <charconv>
#include <cmath>
#include <map>

#include "base/Strings.h"

namespace hm::bake {
namespace {

const std::map<std::string, Wave, std::less<>> kWaves = {
    {"sine", Wave::Sine}, {"triangle", Wave::Triangle}, {"square", Wave::Square},
    {"saw", Wave::Saw},   {"pulse", Wave::Pulse},       {"noise", Wave::Noise},
    {"kick", Wave::Kick}, {"snare", Wave::Snare},       {"hat", Wave::Hat},
};

// Writes the shortest form, "20" where std::to_string would give "20.000000", for use in messages.
// std::to_chars adds no closing zero, so the string is built from the end it returns.
std::string shortNumber(double value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

// The whole text has to be the number: "1.5x" is refused although it starts with one. In that case
// `out` has already been changed, so callers must not use it after a false.
bool toNumber(std::string_view text, double& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// Holds the state that lasts from line to line. The name is only viewed, so its text has to
// outlive the reader.
class Reader {
 public:
  explicit Reader(std::string_view name) : name_(name) {}

  Status line(int number, std::string_view text) {
    line_ = number;
    // A comment starts with "#" at the start of a word, so that F#4 stays a pitch.
    for (size_t at = text.find('#'); at != std::string_view::npos; at = text.find('#', at + 1)) {
      if (at == 0 || text[at - 1] == ' ' || text[at - 1] == '\t') {
        text = text.substr(0, at);
        break;
      }
    }
    const std::vector<std::string> words = splitWords(text);
    if (words.empty()) return {};
    const std::string& key = words[0];
    if (key == "tempo") return number1(words, score_.tempo, 20, 400);
    if (key == "gain") return number1(words, score_.gain, 0, 4);
    if (key == "loop") {
      score_.loop = true;
      return {};
    }
    if (key == "echo") {
      // A feedback of 1 or more would give an echo that never fades, so 1 itself is refused, while
      // the delay may be exactly 2.
      if (words.size() != 3 || !toNumber(words[1], score_.echoSeconds) ||
          !toNumber(words[2], score_.echoFeedback) || score_.echoSeconds < 0 ||
          score_.echoSeconds > 2 || score_.echoFeedback < 0 || score_.echoFeedback >= 1) {
        return error("echo needs a delay of at most 2 seconds and a feedback below 1");
      }
      return {};
    }
    if (key == "voice") return voice(words);
    // Gets the text and not the words, because it first cuts at the colon, which may touch the
    // voice's name as in "play lead: C4". The comment is already cut off.
    if (key == "play") return play(text);
    return error("unknown line \"" + key + "\"");
  }

  Result<Score> finish() {
    if (score_.parts.empty()) return fail(prefix() + "it plays nothing");
    // Moves the score out, so this can be called only once, after the last line.
    return std::move(score_);
  }

 private:
  Error error(const std::string& what) const {
    return fail(prefix() + "line " + std::to_string(line_) + ": " + what);
  }
  std::string prefix() const { return name_.empty() ? "" : std::string(name_) + ": "; }

  Status number1(const std::vector<std::string>& words, double& out, double lo, double hi) {
    double value = 0;
    if (words.size() != 2 || !toNumber(words[1], value) || value < lo || value > hi) {
      return error(words[0] + " needs one number from " + shortNumber(lo) + " to " +
                   shortNumber(hi));
    }
    out = value;
    return {};
  }

  Status voice(const std::vector<std::string>& words) {
    if (words.size() < 3) return error("a voice needs a name and a sound");
    Voice v;
    v.name = words[1];
    for (const Voice& other : score_.voices) {
      if (other.name == v.name) return error("the voice \"" + v.name + "\" is given twice");
    }
    const auto wave = kWaves.find(words[2]);
    if (wave == kWaves.end()) return error("unknown sound \"" + words[2] + "\"");
    v.wave = wave->second;
    // Maps each setting's word to the field of `v` it fills, so the loop below can store any of
    // them the same way. The pointers hold only while `v` stays in place, and it is moved away
    // after their last use.
    const std::map<std::string, double*, std::less<>> settings = {
        {"attack", &v.attack},   {"decay", &v.decay},         {"sustain", &v.sustain},
        {"release", &v.release}, {"gain", &v.gain},           {"pan", &v.pan},
        {"slide", &v.slide},     {"cutoff", &v.cutoff},       {"highpass", &v.highpass},
        {"duty", &v.duty},       {"vibrato", &v.vibratoRate},
    };
    for (size_t i = 3; i < words.size(); ++i) {
      const auto setting = settings.find(words[i]);
      if (setting == settings.end()) return error("unknown setting \"" + words[i] + "\"");
      if (i + 1 >= words.size() || !toNumber(words[i + 1], *setting->second)) {
        return error(words[i] + " needs a number");
      }
      ++i;
      // Vibrato takes two numbers: "vibrato 5 0.3" sets the rate to 5 through the map and the
      // depth to 0.3 here. Each ++i steps over a number, so that the loop goes on at the next
      // setting's name.
      if (setting->first == "vibrato") {
        if (i + 1 >= words.size() || !toNumber(words[i + 1], v.vibratoDepth)) {
          return error("vibrato needs a rate and a depth");
        }
        ++i;
      }
    }
    // Checked after all settings are read, so their order on the line does not matter and the
    // defaults are covered too.
    if (v.attack < 0 || v.decay < 0 || v.release < 0 || v.sustain < 0 || v.sustain > 1 ||
        v.pan < -1 || v.pan > 1 || v.duty <= 0 || v.duty >= 1) {
      return error("the voice \"" + v.name + "\" has a setting out of range");
    }
    score_.voices.push_back(std::move(v));
    return {};
  }

  Status play(std::string_view text) {
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos) return error("play needs a voice, a colon and notes");
    const std::vector<std::string> head = splitWords(text.substr(0, colon));
    if (head.size() < 2 || head.size() > 3) return error("play needs a voice before the colon");
    int times = 1;
    if (head.size() == 3) {
      // "x3" gives 3. Text that is no number becomes 0, which the range check refuses.
      times = static_cast<int>(toInteger(std::string_view(head[2]).substr(1), 0));
      if (head[2][0] != 'x' || times < 1 || times > 64) return error("repeat as x2 to x64");
    }
    // The number of voices stands for "not found", as no valid index reaches it.
    size_t voice = score_.voices.size();
    for (size_t i = 0; i < score_.voices.size(); ++i) {
      if (score_.voices[i].name == head[1]) voice = i;
    }
    if (voice == score_.voices.size()) return error("no voice \"" + head[1] + "\"");
    // A voice has one part however many lines play it, and a new part starts at beat 0.
    Part* part = nullptr;
    for (Part& p : score_.parts) {
      if (p.voice == voice) part = &p;
    }
    if (!part) part = &score_.parts.emplace_back(Part{voice, {}, 0});
    // Relies on the order of the Wave values: Kick and all after it count as drums.
    const bool drum = score_.voices[voice].wave >= Wave::Kick;
    std::vector<Note> line;
    double at = 0;
    for (const std::string& token : splitWords(text.substr(colon + 1))) {
      Note note;
      const size_t split = token.rfind(':');
      const std::string_view pitch = std::string_view(token).substr(0, split);
      if (split != std::string::npos) {
        // The length is kept in the reader, so it holds until another is given, even on later
        // lines and for other voices: in "C4:0.5 E4 G4:2", E4 also lasts 0.5 beats.
        if (!toNumber(std::string_view(token).substr(split + 1), length_) || length_ <= 0) {
          return error("the note \"" + token + "\" has no length after its colon");
        }
      }
      note.length = length_;
      if (Status s = pitches(pitch, drum, note.pitches); !s) return s;
      note.beat = at;
      at += note.length;
      line.push_back(std::move(note));
    }
    // Note times in `line` count from the line's start and are shifted by the part's length so
    // far. A line of 4 beats with x2 in an empty part places its first note at 0 and 4, and leaves
    // the part 8 beats long.
    for (int t = 0; t < times; ++t) {
      for (Note note : line) {
        note.beat += part->beats;
        part->notes.push_back(std::move(note));
      }
      part->beats += at;
    }
    return {};
  }

  Status pitches(std::string_view token, bool drum, std::vector<double>& out) {
    // A rest succeeds with no pitches; play() still stores the note, and its length moves the next
    // one on.
    if (token == "R" || token == "r") return {};
    if (drum) {
      if (token != "x") return error("a drum plays x or R, not \"" + std::string(token) + "\"");
      // A drum hit has no pitch to look up; the single entry sets it apart from a rest, whose list
      // stays empty.
      out.push_back(1);
      return {};
    }
    std::string_view names = token;
    // A chord such as "[C4,E4,G4]" gives one note with three pitches. It is written without
    // spaces, since play() has already split the line into words. An empty "[]" is not opened and
    // fails as an unknown pitch.
    if (token.size() > 2 && token.front() == '[' && token.back() == ']') {
      names = token.substr(1, token.size() - 2);
    }
    for (const std::string& name : split(names, ',')) {
      const double hz = pitchToHz(name);
      if (hz <= 0) return error("unknown pitch \"" + name + "\"");
      out.push_back(hz);
    }
    return {};
  }

  std::string_view name_;
  int line_ = 0;
  double length_ = 1;
  Score score_;
};

}  // namespace

// The longest part decides, as parts may end at different beats; a score without parts gives 0.
double Score::lengthInBeats() const {
  double beats = 0;
  for (const Part& part : parts) beats = std::max(beats, part.beats);
  return beats;
}

// Returns 0 for anything that is not a letter, an optional # or b, and one octave digit from 0 to
// 8. Letters may be of either case, but a flat is a small b, so "bb4" is B flat.
double pitchToHz(std::string_view pitch) {
  static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (pitch.size() < 2) return 0;
  const char letter = static_cast<char>(pitch[0] & ~0x20);
  if (letter < 'A' || letter > 'G') return 0;
  int semitone = kSemitones[letter - 'A'];
  size_t at = 1;
  if (pitch[at] == '#') {
    ++semitone, ++at;
  } else if (pitch[at] == 'b') {
    --semitone, ++at;
  }
  if (at + 1 != pitch.size() || pitch[at] < '0' || pitch[at] > '8') return 0;
  // A4 gives 12 * 5 + 9 = 69, which is 440 Hz, and C4 gives 60, about 261.6 Hz. Semitones may
  // leave the octave: B#4 counts as 72, the same as C5.
  const int midi = 12 * (pitch[at] - '0' + 1) + semitone;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

Result<Score> parseScore(std::string_view text, std::string_view name) {
  Reader reader(name);
  int number = 0;
  for (const std::string& line : split(text, '\n')) {
    // Blank lines and comments are counted too, so the number in an error, from 1, matches the
    // text.
    if (Status s = reader.line(++number, line); !s) return fail(s.error());
  }
  return reader.finish();
}

}  // namespace hm::bake
