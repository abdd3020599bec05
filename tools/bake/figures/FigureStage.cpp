// Figures: a hero (or any figure) is a recipe, "art/<family>/<skin>/figure.json", that
// dresses a shared rig with parts and colours:
//   {"rig": "biped", "parts": {"head": "biped/heads/knight", "hand_r": {...}},
//    "colours": {"cloth": "@royal"}, "density": 2}
// The stage bakes the parts into the sheet "sheets/<family>/<skin>.json" and writes the
// figure's rig, "rigs/<family>/<skin>.json", on its base rig, with each part placed on its
// bone by the part's data-pivot.
#include <map>

#include "base/Json.h"
#include "base/SearchPaths.h"
#include "base/Strings.h"
#include "tools/bake/SheetWriter.h"
#include "tools/bake/Stage.h"
#include "tools/bake/Svg.h"

namespace hm::bake {
namespace {

namespace fs = std::filesystem;

struct FigureName {
  std::string family;  // "heroes"
  std::string skin;    // "knight"
};

// "art/heroes/knight/figure.json" → heroes, knight
FigureName nameOf(std::string_view input) {
  const std::vector<std::string> parts = split(input, '/');
  return {parts.size() > 2 ? parts[1] : "", parts.size() > 3 ? parts[2] : ""};
}

Result<Value> readJsonFile(const fs::path& file) {
  const auto text = readFile(file);
  if (!text) return fail("unreadable");
  return parseJson(*text);
}

std::string partFile(std::string_view input, const std::string& part) {
  if (startsWith(part, "./")) {
    return fs::path(input).parent_path().generic_string() + "/" + part.substr(2) + ".svg";
  }
  return "art/parts/" + part + ".svg";
}

// Slot → attachment → part, from "parts": a slot names one part (its attachment is named
// after the slot) or a record of attachments.
std::map<std::string, std::map<std::string, std::string>> attachmentsOf(const Value& figure) {
  std::map<std::string, std::map<std::string, std::string>> out;
  for (const auto& [slot, part] : figure["parts"].fields()) {
    if (part.isText()) {
      out[slot][slot] = part.text();
    } else {
      for (const auto& [name, file] : part.fields()) out[slot][name] = file.text();
    }
  }
  return out;
}

std::vector<std::string> reads(const BakeContext& context, std::string_view input) {
  Result<Value> figure = readJsonFile(context.source / input);
  if (!figure) return {};
  std::vector<std::string> files{"res/rigs/" + (*figure)["rig"].text() + ".json"};
  for (const auto& [slot, attachments] : attachmentsOf(*figure)) {
    for (const auto& [name, part] : attachments) files.push_back(partFile(input, part));
  }
  return files;
}

Status bakeFigure(const BakeJob& job) {
  const FigureName figureName = nameOf(job.input);
  Result<Value> figure = readJsonFile(job.inputPath());
  if (!figure) return fail(figure.error());
  const std::string rigName = (*figure)["rig"].text();
  Result<Value> rig = readJsonFile(job.context.source / ("res/rigs/" + rigName + ".json"));
  if (!rig) return fail("rig '" + rigName + "': " + rig.error());
  std::map<std::string, std::string> roles;
  for (const auto& [role, colour] : (*figure)["colours"].fields()) roles[role] = colour.text();

  std::vector<SheetPicture> pictures;
  Value skin = Value::record();
  const std::string frames = "images/" + figureName.family + "/" + figureName.skin + "/";
  for (const auto& [slot, attachments] : attachmentsOf(*figure)) {
    bool known = false;
    for (const Value& s : (*rig)["slots"].items()) known = known || s["name"].text() == slot;
    if (!known) return fail("parts: rig '" + rigName + "' has no slot '" + slot + "'");
    for (const auto& [name, part] : attachments) {
      Result<SvgDocument> svg = readArtSvg(job.context, partFile(job.input, part), &roles);
      if (!svg) return fail("parts: " + slot + ": " + svg.error());
      const float w = static_cast<float>(svg->width()), h = static_cast<float>(svg->height());
      const auto pivot = svg->pivot().value_or(std::array<float, 2>{w / 2, h / 2});
      // The picture's centre from its pivot, with y turned upwards.
      const Value placed{{"region", frames + name + ".png"},
                         {"x", static_cast<double>(w / 2 - pivot[0])},
                         {"y", static_cast<double>(pivot[1] - h / 2)},
                         {"size", Value::list({static_cast<double>(w), static_cast<double>(h)})}};
      skin.at(slot).set(name, placed);
      pictures.push_back({frames + name + ".png", std::move(*svg)});
    }
  }
  if (pictures.empty()) return fail("\"parts\" names no part");
  const SheetOptions options{.density = static_cast<float>((*figure)["density"].number(2))};
  if (Status s = writeSheet(pictures, job.output(0), job.output(1), options); !s) return s;
  const Value out{{"rig", 1},
                  {"base", rigName},
                  {"name", figureName.skin},
                  {"sheet", job.outputs[1]},
                  {"skins", Value{{"default", skin}}}};
  if (!writeFileAtomically(job.output(2), toJson(out, 1))) return fail("cannot write the rig");
  return {};
}

const StageRegistration kFigures{{
    .name = "figures",
    .inputs = {"art/*/*/figure.json"},
    .outputs =
        [](std::string_view input) {
          const FigureName n = nameOf(input);
          const std::string sheet = "sheets/" + n.family + "/" + n.skin;
          return std::vector<std::string>{sheet + ".png", sheet + ".json",
                                          "rigs/" + n.family + "/" + n.skin + ".json"};
        },
    .bake = bakeFigure,
    .depends = reads,
    .shared = {"res/palette.json"},
}};

}  // namespace
}  // namespace hm::bake
