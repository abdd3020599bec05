// Sprite sheets: "art/<folder>/<name>.sheet.json" packs pictures of its folder into
// "sheets/<name>.png" and its "@2x" twin, with the index "sheets/<name>.json". The file says
// which pictures: {"pictures": ["btn_*.svg", "panel_*.svg"], "density": 1, "padding": 2}. Each
// frame is named like the picture's own file, "images/<folder>/<picture>.png", and carries
// the nine-slice insets the picture declares.
#include "base/Json.h"
#include "base/SearchPaths.h"
#include "base/Strings.h"
#include "tools/bake/Glob.h"
#include "tools/bake/SheetWriter.h"
#include "tools/bake/Stage.h"
#include "tools/bake/Svg.h"

namespace hm::bake {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSuffix = ".sheet.json";

// Cuts the folder and the whole double suffix: "art/ui/main.sheet.json" gives "main", where a
// path's stem would be "main.sheet". The input has to end in kSuffix, as the stage's pattern
// ensures.
std::string sheetName(std::string_view input) {
  const std::string file = fs::path(input).filename().string();
  return file.substr(0, file.size() - kSuffix.size());
}

std::string folderOf(std::string_view input) {
  return fs::path(input).parent_path().generic_string();
}

Result<Value> readSheetFile(const BakeContext& context, std::string_view input) {
  const auto text = readFile(context.source / input);
  if (!text) return fail("unreadable");
  return parseJson(*text);
}

// Serves both as the stage's dependency list and as bakeSheet()'s choice of files, so the two
// cannot differ. An unreadable sheet gives an empty list here; bakeSheet() reads the file itself
// first and returns that error.
std::vector<std::string> pictures(const BakeContext& context, std::string_view input) {
  Result<Value> sheet = readSheetFile(context, input);
  if (!sheet) return {};
  std::vector<std::string> patterns;
  // Patterns count from the sheet's own folder: "btn_*.svg" in a sheet of "art/ui" looks for
  // "art/ui/btn_*.svg".
  for (const Value& p : (*sheet)["pictures"].items())
    patterns.push_back(folderOf(input) + "/" + p.text());
  return globFiles(context.source, patterns);
}

Status bakeSheet(const BakeJob& job) {
  Result<Value> sheet = readSheetFile(job.context, job.input);
  if (!sheet) return fail(sheet.error());
  const std::vector<std::string> files = pictures(job.context, job.input);
  if (files.empty()) return fail("\"pictures\" matches no SVG file");
  std::vector<SheetPicture> list;
  // The 8 characters each name loses below are "art/" in front and ".svg" behind, so the files
  // have to be SVG files under "art/".
  for (const std::string& file : files) {
    Result<SvgDocument> svg = readArtSvg(job.context, file);
    if (!svg) return fail(svg.error());
    // "art/ui/btn.svg" → "images/ui/btn.png"
    const std::string frame = "images/" + file.substr(4, file.size() - 8) + ".png";
    list.push_back({frame, std::move(*svg)});
  }
  // A sheet that leaves them out gets a density of 1 and a padding of 2; the twin is not a choice
  // of the file.
  const SheetOptions options{.density = static_cast<float>((*sheet)["density"].number(1)),
                             .padding = (*sheet)["padding"].toInt(2),
                             .twin = true};
  // Outputs 0 and 1 are the picture and the index, in the order the registration lists them.
  return writeSheet(list, job.output(0), job.output(1), options);
}

const StageRegistration kSheets{{
    .name = "sheets",
    .inputs = {"art/**/*.sheet.json"},
    .outputs =
        [](std::string_view input) {
          // The folder is dropped from the name, so sheets in different folders need different
          // names to keep their outputs apart.
          const std::string name = "sheets/" + sheetName(input);
          return std::vector<std::string>{name + ".png", name + ".json", name + "@2x.png"};
        },
    .bake = bakeSheet,
    .depends = pictures,
    .shared = {"res/palette.json"},
    .version = 2,
}};

}  // namespace
}  // namespace hm::bake
