// Figures: each recipe "art/<family>/<skin>/figure.json" (see FigureRecipe.h) bakes into its
// sheet, "sheets/<family>/<skin>.json" with the PNG and its @2x twin, and its rig,
// "rigs/<family>/<skin>.json", standing on the shared rig. Unit figures also get their
// portraits: "images/heros/<skin>.png", the square head, and "images/heros_half/<skin>.png",
// the upper body, each with an @2x twin.
#include "base/Json.h"
#include "base/SearchPaths.h"
#include "tools/bake/SheetWriter.h"
#include "tools/bake/Stage.h"
#include "tools/bake/figures/FigurePainter.h"
#include "tools/bake/figures/FigureRecipe.h"

namespace hm::bake {
namespace {

std::vector<std::string> outputsOf(std::string_view input) {
  const FigureName n = figureNameOf(input);
  const std::string sheet = n.sheetStem();
  std::vector<std::string> out{sheet + ".png", sheet + ".json", n.rigFile(), sheet + "@2x.png"};
  if (n.unit) {
    for (const char* folder : {"images/heros/", "images/heros_half/"}) {
      out.push_back(folder + n.skin + ".png");
      out.push_back(folder + n.skin + "@2x.png");
    }
  }
  return out;
}

Status bakeFigure(const BakeJob& job) {
  Result<BakedFigure> figure = buildFigure(job.context, job.input);
  if (!figure) return fail(figure.error());
  const SheetOptions options{.density = 1, .maxSize = 2048, .twin = true};
  if (Status s = writeSheet(figure->pictures, job.output(0), job.output(1), options); !s) return s;
  if (!writeFileAtomically(job.output(2), toJson(figure->rig, 1)))
    return fail("cannot write the rig");
  if (!figure->name.unit) return {};
  return paintPortraits(job.context, *figure,
                        {job.output(4), job.output(5), job.output(6), job.output(7)});
}

const StageRegistration kFigures{{
    .name = "figures",
    .inputs = {"art/**/figure.json"},
    .outputs = outputsOf,
    .bake = bakeFigure,
    .depends = figureReads,
    .shared = {"res/palette.json"},
    .version = 4,
}};

}  // namespace
}  // namespace hm::bake
