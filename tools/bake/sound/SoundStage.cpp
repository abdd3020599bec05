// Scores of art/sound/ become the sounds the game plays: art/sound/bgm/map.wav.score is
// "music/bgm/map.wav", art/sound/effects/win.mp3.score is "music/effects/win.mp3". The
// extension before ".score" picks the file kind.
#include "base/SearchPaths.h"
#include "tools/bake/Stage.h"
#include "tools/bake/sound/Score.h"
#include "tools/bake/sound/SoundFile.h"
#include "tools/bake/sound/Synth.h"

namespace hm::bake {
namespace {

constexpr std::string_view kFolder = "art/sound/";
constexpr std::string_view kSuffix = ".score";

const StageRegistration kSounds{{
    .name = "sounds",
    .inputs = {"art/sound/**/*.score"},
    .outputs =
        [](std::string_view input) {
          const std::string_view inner =
              input.substr(kFolder.size(), input.size() - kFolder.size() - kSuffix.size());
          return std::vector<std::string>{"music/" + std::string(inner)};
        },
    .bake = [](const BakeJob& job) -> Status {
      const auto text = readFile(job.inputPath());
      if (!text) return fail("cannot be read");
      Result<Score> score = parseScore(*text, "");  // the baker names the input
      if (!score) return fail(score.error());
      return writeSound(job.output(0), synthesize(*score));
    },
}};

}  // namespace
}  // namespace hm::bake
