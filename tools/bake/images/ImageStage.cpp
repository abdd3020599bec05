// SVG pictures of art/ become PNGs the game loads by name: art/hub/castle.svg is
// "images/hub/castle.png", drawn at one pixel per point, with an "@2x" twin for sharp
// windows. Figure parts, and the pictures that lie beside a figure recipe, are baked by the
// figure stage instead. A tile sheet (`data-tile` on its root) must keep each tile inside its
// own cell.
#include <filesystem>

#include "base/Strings.h"
#include "tools/bake/Stage.h"
#include "tools/bake/Svg.h"
#include "tools/bake/images/TileCheck.h"

namespace hm::bake {
namespace {

std::string stem(std::string_view input) {
  // "art/hub/castle.svg" → "hub/castle"
  return std::string(input.substr(4, input.size() - 4 - 4));
}

const StageRegistration kImages{{
    .name = "images",
    .inputs = {"art/**/*.svg"},
    .exclude = {"art/parts/**", "art/heroes/**", "art/units/**", "art/sound/**"},
    .accepts =
        [](const BakeContext& context, std::string_view input) {
          const std::filesystem::path folder = (context.source / input).parent_path();
          return !std::filesystem::exists(folder / "figure.json");
        },
    .outputs =
        [](std::string_view input) {
          const std::string name = "images/" + stem(input);
          return std::vector<std::string>{name + ".png", name + "@2x.png"};
        },
    .bake = [](const BakeJob& job) -> Status {
      Result<std::string> text = readArtSvgText(job.context, job.input);
      if (!text) return fail(text.error());
      if (Status cells = checkTileCells(*text, job.input); !cells) return cells;
      Result<SvgDocument> svg = SvgDocument::parse(*text, job.input);
      if (!svg) return fail(job.input + ": " + svg.error());
      if (Status s = svg->writePng(job.output(0), 1); !s) return s;
      return svg->writePng(job.output(1), 2);
    },
    .shared = {"res/palette.json"},
}};

}  // namespace
}  // namespace hm::bake
