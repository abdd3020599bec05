// Films of tools/bake/movie/films/ become the movies the game plays: logo.json is
// "mov/logo.mp4". Their pictures are SVG drawn with the palette; their sound, a score.
#include "base/SearchPaths.h"
#include "tools/bake/Stage.h"
#include "tools/bake/movie/Film.h"
#include "tools/bake/movie/FilmRenderer.h"
#include "tools/bake/movie/MovieWriter.h"
#include "tools/bake/sound/Score.h"
#include "tools/bake/sound/Synth.h"

namespace hm::bake {
namespace {

constexpr std::string_view kFolder = "tools/bake/movie/films/";
constexpr int kSoundRate = 44100;

// Both the dependency list and the bake read a film through here, so they agree on what it says.
Result<Film> readFilm(const BakeContext& context, const std::string& input) {
  const auto text = readFile(context.source / input);
  if (!text) return fail("cannot be read");
  return parseFilm(*text, input);
}

// Everything that can fail without the movie file, the score and the pictures, comes before
// MovieWriter::create(), so a bad source leaves no half-written output. The film stays in this
// function's scope because the renderer points into it.
Status bakeFilm(const BakeJob& job) {
  Result<Film> film = readFilm(job.context, job.input);
  if (!film) return fail(film.error());
  std::vector<int16_t> sound;
  if (!film->sound.empty()) {
    const auto text = readFile(job.context.source / film->sound);
    if (!text) return fail(film->sound + ": cannot be read");
    Result<Score> score = parseScore(*text, film->sound);
    if (!score) return fail(score.error());
    sound = toInt16(synthesize(*score, kSoundRate));
  }
  auto renderer = FilmRenderer::create(*film, job.context);
  if (!renderer) return fail(renderer.error());
  // The rate decides whether the movie has a sound track at all. It depends on the samples and not
  // on the film's "sound" name, so a score that gives no samples makes a silent movie, and the
  // same test below skips addAudio(), which would fail.
  auto writer = MovieWriter::create(job.output(0), {.width = film->width,
                                                    .height = film->height,
                                                    .framesPerSecond = film->framesPerSecond,
                                                    .audioRate = sound.empty() ? 0 : kSoundRate});
  if (!writer) return fail(writer.error());
  std::vector<uint8_t> rgba;
  for (int frame = 0; frame < film->frameCount(); ++frame) {
    if (Status s = (*renderer)->draw(frame, rgba); !s) return s;
    if (Status s = (*writer)->addFrame(rgba.data(), film->width * 4); !s) return s;
  }
  // The buffer holds two values per stereo frame: 6 seconds make 264600 frames and 529200 values,
  // so the count handed to addAudio() is half the size.
  if (!sound.empty()) {
    // The sound track is as long as the pictures, cut or padded with silence.
    sound.resize(static_cast<size_t>(film->seconds * kSoundRate) * 2, 0);
    if (Status s = (*writer)->addAudio(sound.data(), sound.size() / 2); !s) return s;
  }
  return (*writer)->finish();
}

const StageRegistration kMovies{{
    .name = "movies",
    .inputs = {"tools/bake/movie/films/*.json"},
    .outputs =
        [](std::string_view input) {
          // The 5 is the length of ".json": "tools/bake/movie/films/logo.json" leaves "logo". The
          // subtraction needs an input with that folder and ending, which the pattern above
          // ensures.
          const std::string_view stem =
              input.substr(kFolder.size(), input.size() - kFolder.size() - 5);
          return std::vector<std::string>{"mov/" + std::string(stem) + ".mp4"};
        },
    .bake = bakeFilm,
    .depends = [](const BakeContext& context, std::string_view input) -> std::vector<std::string> {
      // A film that cannot be read or parsed names no files here; bakeFilm() reads it again and
      // returns the error.
      Result<Film> film = readFilm(context, std::string(input));
      return film ? film->files() : std::vector<std::string>{};
    },
    .shared = {"res/palette.json"},
}};

}  // namespace
}  // namespace hm::bake
