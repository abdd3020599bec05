// The sound stage: scores are read strictly, the game's own scores are whole, the
// synthesiser is exact about pitch and length, and what it writes (WAV, OGG, MP3) plays.
#include <gtest/gtest.h>

#include <cmath>

#include "base/SearchPaths.h"
#include "engine/audio/AudioEngine.h"
#include "platform/support/TempFolder.h"
#include "tools/bake/sound/Score.h"
#include "tools/bake/sound/SoundFile.h"
#include "tools/bake/sound/Synth.h"

namespace hm {
namespace {

using bake::parseScore;

TEST(Score, PitchesAreNamedAsMusiciansNameThem) {
  const struct {
    const char* name;
    double hz;
  } pitches[] = {{"A4", 440},       {"C4", 261.6256}, {"C#5", 554.3653},
                 {"Bb3", 233.0819}, {"E2", 82.40689}, {"a4", 440},
                 {"H4", 0},         {"C9", 0},        {"C#", 0},
                 {"Cb4", 246.9417}, {"", 0}};
  // A frequency of 0 stands for a name that is refused: an unknown letter, a missing octave, an
  // empty name, or C9, which lies outside the accepted range. Small letters are accepted, and Cb4
  // falls below C4, to the pitch of B3.
  for (const auto& p : pitches) EXPECT_NEAR(bake::pitchToHz(p.name), p.hz, 0.001) << p.name;
}

TEST(Score, ABrokenScoreIsRefusedWithItsLine) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"tempo 1000", "win.score: line 1: tempo needs one number from 20 to 400"},
      {"voice a sine\nplay a: C4 H4", "line 2: unknown pitch \"H4\""},
      {"voice a sine\nplay b: C4", "line 2: no voice \"b\""},
      {"voice a flute", "line 1: unknown sound \"flute\""},
      {"voice a sine\nvoice a saw", "line 2: the voice \"a\" is given twice"},
      {"voice a sine sustain 2", "the voice \"a\" has a setting out of range"},
      {"voice a sine wobble 3", "unknown setting \"wobble\""},
      {"voice a sine vibrato 5", "vibrato needs a rate and a depth"},
      {"voice d kick\nplay d: C4", "line 2: a drum plays x or R, not \"C4\""},
      {"voice a sine\nplay a: C4:0", "the note \"C4:0\" has no length after its colon"},
      {"voice a sine\nplay a x99: C4", "repeat as x2 to x64"},
      {"voice a sine\nplay a C4", "play needs a voice, a colon and notes"},
      {"echo 3 0.5", "echo needs a delay of at most 2 seconds"},
      {"fanfare", "line 1: unknown line \"fanfare\""},
      {"voice a sine  # only a voice", "win.score: it plays nothing"},
  };
  // Each text must be refused, and the expected words need only appear somewhere in the error. A
  // few cases spell out the file name or line as well, which pins down that part of the message.
  for (const auto& c : cases) {
    auto score = parseScore(c.text, "win.score");
    ASSERT_FALSE(score) << c.text;
    EXPECT_NE(score.error().find(c.error), std::string::npos) << score.error();
  }
}

// One round is 0.5 + 0.5 + 1 + 1 = 3 beats, as the rest keeps the chord's length. Two rounds fill
// 6 beats, and the A4 of the second play line follows at beat 6, which makes 7 in all.
TEST(Score, NotesFollowEachOtherAndRepeat) {
  auto score =
      parseScore("tempo 60\nvoice a sine\nplay a x2: C4:0.5 F#4 [C4,E4,G4]:1 R\nplay a: A4", "s");
  ASSERT_TRUE(score) << score.error();
  // Both play lines name the same voice, so they join into one part, of two rounds of four notes
  // and one more.
  ASSERT_EQ(score->parts.size(), 1u);
  const auto& notes = score->parts[0].notes;
  ASSERT_EQ(notes.size(), 9u);
  EXPECT_DOUBLE_EQ(notes[1].beat, 0.5);
  EXPECT_DOUBLE_EQ(notes[1].length, 0.5);  // a note without a length keeps the last one
  EXPECT_EQ(notes[2].pitches.size(), 3u);
  // A rest is kept as a note without pitches, so it still takes up its time.
  EXPECT_TRUE(notes[3].pitches.empty());
  EXPECT_DOUBLE_EQ(notes[4].beat, 3);  // the second round
  EXPECT_DOUBLE_EQ(notes[8].beat, 6);
  EXPECT_DOUBLE_EQ(score->lengthInBeats(), 7);
}

TEST(Score, EveryScoreOfTheGameReadsAndItsLoopsCloseOnTheBeat) {
  const auto folder = std::filesystem::path(HM_SOURCE_DIR) / "art" / "sound";
  int scores = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.path().extension() != ".score") continue;
    ++scores;
    const std::string name = entry.path().filename().string();
    auto score = parseScore(*readFile(entry.path()), name);
    ASSERT_TRUE(score) << score.error();
    // A piece played once may have parts of different lengths, so only looping ones are held to
    // the rule below.
    if (!score->loop) continue;
    // Every part of a looping piece ends where the piece ends, or the parts drift apart.
    for (const auto& part : score->parts) {
      EXPECT_DOUBLE_EQ(part.beats, score->lengthInBeats())
          << name << ": " << score->voices[part.voice].name;
    }
  }
  // Without a lower bound the test would pass on a folder holding no scores at all.
  EXPECT_GE(scores, 9);
}

TEST(Synth, IsExactAboutPitchAndLengthAndAlwaysTheSame) {
  auto score = parseScore(
      "tempo 60\nloop\nvoice a sine sustain 1 attack 0 release 0 gain 0.5\n"
      "play a: A4:2",
      "a");
  ASSERT_TRUE(score);
  const bake::Pcm pcm = bake::synthesize(*score, 44100);
  // At tempo 60 a beat lasts one second, so two beats are 88200 frames, with no tail after the
  // last beat that would delay the loop.
  ASSERT_EQ(pcm.frames(), 2u * 44100);  // a loop is exactly its beats long
  int crossings = 0;
  // The samples alternate between two channels, so steps of two stay on the first one. A crossing
  // is counted when the sign differs from that of the frame before.
  for (size_t i = 2; i < pcm.samples.size(); i += 2) {
    crossings += (pcm.samples[i - 2] < 0) != (pcm.samples[i] < 0);
  }
  EXPECT_NEAR(crossings, 2 * 880, 4);  // 440 Hz crosses zero 880 times a second
  // A second run must give the very same samples, not merely close ones.
  EXPECT_EQ(bake::synthesize(*score, 44100).samples, pcm.samples);

  // A piece played once keeps its release and echo, and ends when they do.
  auto once = parseScore(
      "tempo 60\necho 0.2 0.3\nvoice a saw release 0.5\nvoice d snare\n"
      "play a: C4:1\nplay d: x:1",
      "b");
  ASSERT_TRUE(once);
  const bake::Pcm rung = bake::synthesize(*once, 22050);
  // The one-beat note takes 22050 frames and its release of 0.5 seconds another 11025, so the
  // piece must be longer than 33075. The upper bound of four seconds shows that the echo does die
  // away.
  EXPECT_GT(rung.frames(), 22050u + 22050u / 2);
  EXPECT_LT(rung.frames(), 22050u * 4);
  // Samples outside -1 to 1 could not be stored in 16 bits without being cut off.
  for (float s : rung.samples) ASSERT_LE(std::abs(s), 1.f);
}

// Writes one tune in three formats and plays each through the engine itself, so the writer and the
// reader are checked against each other.
TEST(SoundFile, WavOggAndMp3AllPlay) {
  test::TempFolder folder("sound_files");
  auto score = parseScore("tempo 120\nvoice a triangle\nplay a: C5:0.5 E5 G5 C6:1", "s");
  ASSERT_TRUE(score);
  const bake::Pcm pcm = bake::synthesize(*score);
  SearchPaths paths;
  paths.setRoots({folder.path()});
  AudioEngine& audio = AudioEngine::create({.paths = &paths, .output = AudioOutput::Silent});
  // The ending of the file name chooses the format, so one call writes all three; an ending it
  // does not know is refused, as the last check shows.
  for (const char* name : {"tune.wav", "tune.ogg", "tune.mp3"}) {
    ASSERT_TRUE(bake::writeSound(folder.path() / name, pcm)) << name;
    // More than a bare header must have been written.
    EXPECT_GT(std::filesystem::file_size(folder.path() / name), 1000u) << name;
    EXPECT_TRUE(audio.playMusic(name, false)) << name;
    // Each file is played both as music and as an effect, so either way of loading has to cope
    // with each format.
    EXPECT_NE(audio.playEffect(name), 0u) << name;
  }
  EXPECT_FALSE(bake::writeSound(folder.path() / "tune.flac", pcm));
  // The engine was given the address of the local paths, so it is destroyed while they still
  // exist.
  AudioEngine::destroy();
}

}  // namespace
}  // namespace hm
