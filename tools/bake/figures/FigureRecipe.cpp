/*
 * Turns a figure recipe into the rig and pictures that the rest of the figure code writes and
 * paints. buildFigure is the main path: it takes the names from the recipe's own path, reads the
 * recipe and its base rig, colours and measures the parts, and lays out a skin, bones and clips as
 * a small rig, which it then folds into the base for posing. figureReads follows the same
 * references without building, so a new kind of file read by buildFigure has to be added there
 * too. The first problem found ends the build with its reason.
 */
#include "tools/bake/figures/FigureRecipe.h"

#include <filesystem>

#include "base/Json.h"
#include "base/SearchPaths.h"
#include "base/Strings.h"
#include "tools/bake/Stage.h"
#include "tools/bake/Svg.h"

namespace hm::bake {
namespace {

namespace fs = std::filesystem;

// Recipe fields that pass into the figure's rig file as they stand.
constexpr const char* kRigFields[] = {"events", "bounds", "clipSet"};

std::string movesFile(const std::string& name) {
  return "res/rigs/moves/" + name + ".json";
}

Result<Value> readJsonFile(const fs::path& file) {
  const auto text = readFile(file);
  if (!text) return fail("unreadable");
  return parseJson(*text);
}

// Slot → attachment → part, from "parts": a slot names one part (its attachment is named
// after the slot) or a record of attachments.
std::map<std::string, std::map<std::string, std::string>> attachmentsOf(const Value& figure) {
  // The parts {"head": "biped/heads/knight", "fx": {"slash": "biped/fx/slash"}} become head/head
  // and fx/slash. The maps sort by name, so callers meet the parts in name order, not in the
  // recipe's.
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

bool hasSlot(const Value& rig, const std::string& slot) {
  for (const Value& s : rig["slots"].items()) {
    if (s["name"].text() == slot) return true;
  }
  return false;
}

// The base's bones with the recipe's setup changes laid over them, field by field.
Result<Value> bonesWithChanges(const Value& base, const Value& changes, const std::string& rig) {
  // Starts from the whole list, because folding the figure into its base replaces "bones"
  // outright: a list of only the changed bones would lose the others.
  Value bones = base["bones"];
  for (const auto& [name, change] : changes.fields()) {
    bool found = false;
    for (size_t i = 0; i < bones.size(); ++i) {
      if (bones[i]["name"].text() != name) continue;
      // Changing a copy of the base's bone keeps every field that the recipe leaves out.
      Value bone = bones[i];
      for (const auto& [field, value] : change.fields()) bone.set(field, value);
      bones.mutableItems()[i] = std::move(bone);
      found = true;
    }
    if (!found) return fail(concat({"bones: rig '", rig, "' has no bone '", name, "'"}));
  }
  return bones;
}

}  // namespace

FigureName figureNameOf(std::string_view input) {
  // art/<source...>/<skin>/figure.json
  std::vector<std::string> parts = split(input, '/');
  FigureName name;
  // The empty skin is the sign of a misplaced recipe that buildFigure checks for.
  if (parts.size() < 4) return name;
  name.skin = parts[parts.size() - 2];
  // Takes the folders between "art" and the skin: "art/effects/hits/Spark/figure.json" splits into
  // five parts, i runs over 1 and 2, and the source is "effects/hits".
  for (size_t i = 1; i + 2 < parts.size(); ++i) {
    name.source += (name.source.empty() ? "" : "/") + parts[i];
  }
  name.unit = name.source == "heroes" || name.source == "units";
  name.family = name.unit ? "heroes" : name.source;
  return name;
}

std::string partFile(std::string_view input, const std::string& part) {
  if (startsWith(part, "./")) {
    return fs::path(input).parent_path().generic_string() + "/" + part.substr(2) + ".svg";
  }
  return "art/parts/" + part + ".svg";
}

std::vector<std::string> figureReads(const BakeContext& context, std::string_view input) {
  Result<Value> figure = readJsonFile(context.source / input);
  // An unreadable recipe has no reads to list; buildFigure is where the same failure gets
  // reported.
  if (!figure) return {};
  const std::string rigFile = "res/rigs/" + (*figure)["rig"].text() + ".json";
  std::vector<std::string> files{rigFile};
  // The clip set is named inside the base rig, so the rig has to be opened to find it. If that
  // fails, the rig file itself still stands in the list.
  if (Result<Value> rig = readJsonFile(context.source / rigFile); rig && (*rig).has("clipSet")) {
    files.push_back("res/rigs/clips/" + (*rig)["clipSet"].text() + ".json");
  }
  for (const auto& [slot, attachments] : attachmentsOf(*figure)) {
    for (const auto& [name, part] : attachments) files.push_back(partFile(input, part));
  }
  for (const Value& moves : (*figure)["moves"].items()) files.push_back(movesFile(moves.text()));
  return files;
}

Result<BakedFigure> buildFigure(const BakeContext& context, std::string_view input) {
  BakedFigure out;
  out.name = figureNameOf(input);
  if (out.name.skin.empty()) return fail("a figure lives in art/<family>/<skin>/figure.json");
  Result<Value> recipe = readJsonFile(context.source / input);
  if (!recipe) return fail(recipe.error());
  out.recipe = std::move(*recipe);
  const std::string rigName = out.recipe["rig"].text();
  Result<Value> base = readJsonFile(context.source / ("res/rigs/" + rigName + ".json"));
  if (!base) return fail("rig '" + rigName + "': " + base.error());
  // The roles must be complete before the first part is read, since each part is coloured with
  // them.
  for (const auto& [role, colour] : out.recipe["colours"].fields()) out.roles[role] = colour.text();

  Value skin = Value::record();
  const std::string frames = "images/" + out.name.family + "/" + out.name.skin + "/";
  for (const auto& [slot, attachments] : attachmentsOf(out.recipe)) {
    if (!hasSlot(*base, slot))
      return fail(concat({"parts: rig '", rigName, "' has no slot '", slot, "'"}));
    for (const auto& [name, part] : attachments) {
      Result<SvgDocument> svg = readArtSvg(context, partFile(input, part), &out.roles);
      if (!svg) return fail("parts: " + slot + ": " + svg.error());
      const float w = static_cast<float>(svg->width()), h = static_cast<float>(svg->height());
      // A part without a pivot turns about its centre, which makes both offsets below 0. A part
      // 100 wide and 80 high with its pivot at (50, 80), the middle of its lower edge, gets x = 0
      // and y = 80 - 40 = 40: its centre lies 40 above the pivot.
      const auto pivot = svg->pivot().value_or(std::array<float, 2>{w / 2, h / 2});
      // The picture's centre from its pivot, with y turned upwards.
      const Value placed{{"region", frames + name + ".png"},
                         {"x", static_cast<double>(w / 2 - pivot[0])},
                         {"y", static_cast<double>(pivot[1] - h / 2)},
                         {"size", Value::list({static_cast<double>(w), static_cast<double>(h)})}};
      skin.at(slot).set(name, placed);
      // The document is moved away here, so its size and pivot have to be taken before this line.
      out.pictures.push_back({frames + name + ".png", std::move(*svg)});
    }
  }
  if (out.pictures.empty()) return fail("\"parts\" names no part");

  out.rig = Value{{"rig", 1},
                  {"base", rigName},
                  {"name", out.name.skin},
                  {"sheet", out.name.sheetStem() + ".json"},
                  {"skins", Value{{"default", skin}}}};
  if (out.recipe.has("bones")) {
    Result<Value> bones = bonesWithChanges(*base, out.recipe["bones"], rigName);
    if (!bones) return fail(bones.error());
    out.rig.set("bones", *bones);
  }
  for (const char* field : kRigFields) {
    if (out.recipe.has(field)) out.rig.set(field, out.recipe[field]);
  }
  // Clips of its own: the move sets it names, in order, then the recipe's.
  Value clips = Value::record();
  for (const Value& moves : out.recipe["moves"].items()) {
    Result<Value> set = readJsonFile(context.source / movesFile(moves.text()));
    if (!set) return fail("moves '" + moves.text() + "': " + set.error());
    for (const auto& [name, clip] : set->fields()) clips.set(name, clip);
  }
  // Set last, so that a clip of the recipe's own wins over one of the same name from a move set.
  for (const auto& [name, clip] : out.recipe["clips"].fields()) clips.set(name, clip);
  if (!clips.empty()) out.rig.set("clips", clips);

  // The base with the figure folded in, as the game's rig library would see it.
  out.full = std::move(*base);
  for (const auto& [key, value] : out.rig.fields()) {
    if (key == "base") continue;
    // Events and clips are merged name by name, so the base keeps those the figure doesn't
    // mention. Other keys, such as "skins" and "bones", replace the base's value whole.
    if (key == "events" || key == "clips") {
      for (const auto& [name, item] : value.fields()) out.full.at(key).set(name, item);
    } else {
      out.full.set(key, value);
    }
  }
  return out;
}

}  // namespace hm::bake
