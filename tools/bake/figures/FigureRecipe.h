#pragma once
// A figure recipe, "art/<family>/<skin>/figure.json", dresses a shared rig with parts and
// colours:
//   {"rig": "biped",
//    "parts": {"head": "biped/heads/knight", "fx": {"slash": "biped/fx/slash"}},
//    "colours": {"cloth": "@royal"},
//    "bones": {"torso": {"scale": [1.1, 1]}},        // setup changes, for proportions
//    "moves": ["biped_bow"],                          // clip sets of res/rigs/moves/ laid over
//    "clips": {...}, "events": {...}, "bounds": [...],  // written into the figure as they stand
//    "portrait": {"background": ["@royal", "@royal_shade"], "focus": ["head"]}}
// The figure bakes into the sheet "sheets/<family>/<skin>" and the rig "rigs/<family>/<skin>",
// which stands on the shared rig. Everything that fights on the battle road (heroes, and the
// summons, bosses and enemies of art/units/) shares the family "heroes", so that code finds
// any unit's figure by its skin alone; those also get portraits.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"
#include "base/Value.h"
#include "tools/bake/SheetWriter.h"

namespace hm::bake {

struct BakeContext;

struct FigureName {
  std::string source;  // the folder under art/: "heroes", "units", "effects/hits"
  std::string family;  // the folder of the baked rig and sheet: "heroes", "effects/hits"
  std::string skin;    // "Horse"
  bool unit = false;   // fights on the road: gets portraits

  std::string rigFile() const { return "rigs/" + family + "/" + skin + ".json"; }
  std::string sheetStem() const { return "sheets/" + family + "/" + skin; }
};

// "art/units/Mage1/figure.json" → source "units", family "heroes", skin "Mage1"
FigureName figureNameOf(std::string_view input);

// The project file of a part: "biped/heads/knight" is art/parts/biped/heads/knight.svg,
// "./crest" is crest.svg beside the recipe.
std::string partFile(std::string_view input, const std::string& part);

struct BakedFigure {
  FigureName name;
  Value recipe;
  Value rig;   // the figure's own rig file, on its base
  Value full;  // the base with the figure folded in, ready to pose
  std::vector<SheetPicture> pictures;
  std::map<std::string, std::string> roles;  // colour roles of the recipe
};

// Reads the recipe, its base rig and its parts (coloured), and lays out the figure.
Result<BakedFigure> buildFigure(const BakeContext& context, std::string_view input);

// Every file the recipe reads: the base rig, its clip set and the parts.
std::vector<std::string> figureReads(const BakeContext& context, std::string_view input);

}  // namespace hm::bake
