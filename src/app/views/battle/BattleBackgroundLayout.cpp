/*
 * Turns a backdrop's JSON into layers, ground points and an optional road. MapLoader::load()
 * checks the name against the fixed list, resolves and reads the file, parses it and hands the
 * value to fromValue(), which reads each layer through readLayer(). An error at any step ends the
 * load, so no half-read layout is returned. nameOfBackground() turns a record's number into a name
 * that load() accepts, or an empty string.
 */
#include "app/views/battle/BattleBackgroundLayout.h"

#include <algorithm>
#include <array>

#include "base/Json.h"
#include "base/SearchPaths.h"

namespace hm {

namespace {

constexpr double kFlatGroundLength = 1920;

Result<BackgroundLayer> readLayer(const Value& entry, size_t index) {
  BackgroundLayer layer;
  layer.name = entry["name"].text();
  layer.ratio = entry["ratio"].number(1);
  layer.scale = entry["scale"].number(1);
  layer.width = entry["width"].number();
  layer.zorder = entry["zorder"].toInt();
  layer.moveSelf = entry["move_self"].boolean();
  // Copies stand side by side at this distance, so a layer without width could never fill a
  // screen. The message counts from 1: index 2 is reported as layer 3.
  if (layer.width < 1) return fail("layer " + std::to_string(index + 1) + " has no width");
  for (const Value& piece : entry["list"].items()) {
    const Value& anchor = piece["anchor"];
    layer.pieces.push_back(
        {piece["file"].text(), static_cast<float>(piece["x"].number()),
         static_cast<float>(piece["y"].number()),
         Vec2{static_cast<float>(anchor[0].number()), static_cast<float>(anchor[1].number())}});
  }
  return layer;
}

}  // namespace

std::vector<GroundPoint> BattleBackgroundLayout::groundLine() const {
  // A single point gives no line to stand on, so it is treated like an empty list.
  if (ground.size() >= 2) return ground;
  return {{0, 0}, {kFlatGroundLength, 0}};
}

std::vector<std::string> BattleBackgroundLayout::pictures() const {
  std::vector<std::string> out;
  for (const BackgroundLayer& layer : layers) {
    for (const BackgroundPiece& piece : layer.pieces) {
      // The linear search keeps the order of first use, which a set would lose.
      if (std::find(out.begin(), out.end(), piece.file) == out.end()) out.push_back(piece.file);
    }
  }
  return out;
}

Result<BattleBackgroundLayout> BattleBackgroundLayout::fromValue(const Value& value,
                                                                 std::string_view name) {
  BattleBackgroundLayout layout;
  layout.name = std::string(name);
  const Value& layers = value["layer"];
  for (size_t i = 0; i < layers.size(); ++i) {
    Result<BackgroundLayer> layer = readLayer(layers[i], i);
    if (!layer) return fail(layout.name + ": " + layer.error());
    layout.layers.push_back(std::move(*layer));
  }
  for (const Value& point : value["ground"].items()) {
    layout.ground.push_back({point["x"].number(), point["y"].number()});
  }
  if (value["road"].isRecord() && !value["road"].empty()) {
    // The road takes the index after the last layer, so with four layers a faulty road is reported
    // as layer 5.
    Result<BackgroundLayer> road = readLayer(value["road"], layers.size());
    if (!road) return fail(layout.name + ": " + road.error());
    layout.road = std::move(*road);
    layout.hasRoad = true;
  }
  return layout;
}

const std::vector<std::string_view>& MapLoader::names() {
  static const std::vector<std::string_view> kNames = {
      "map_1", "map_2", "map_3",     "map_4",      "map_5",  "map_6",
      "map_7", "map_8", "map_arena", "map_dragon", "map_gb", "map_tower"};
  return kNames;
}

std::string MapLoader::nameOfBackground(const Value& background) {
  // Only a whole number naming a known backdrop; text such as "../x" or "1/2" picks nothing.
  if (!background.isNumeric()) return {};
  const double number = background.number();
  // The cast drops the fraction, so 2.5 becomes 2, differs from the number and gives an empty
  // name.
  if (number != static_cast<double>(static_cast<int64_t>(number))) return {};
  const std::string name = "map_" + std::to_string(static_cast<int64_t>(number));
  const auto& known = names();
  // 3 gives "map_3", while 9 gives "map_9", which is not listed, and so an empty string. Named
  // backdrops such as "map_arena" cannot be reached by number.
  return std::find(known.begin(), known.end(), name) != known.end() ? name : std::string();
}

std::string MapLoader::fileOf(std::string_view name) {
  return "layouts/battle/maps/" + std::string(name) + ".json";
}

Result<BattleBackgroundLayout> MapLoader::load(std::string_view name, const SearchPaths& paths) {
  const auto& known = names();
  const std::string notFound = "MapLoader:load() - not found map \"" + std::string(name) +
                               "\" in search paths \"layouts/battle/maps\"";
  // The name is checked before it becomes part of a path. An unlisted name and a file that cannot
  // be found or read give the same error; only a parse failure adds its own reason.
  if (std::find(known.begin(), known.end(), name) == known.end()) return fail(notFound);
  const auto file = paths.resolve(fileOf(name));
  const auto text = file ? readFile(*file) : std::nullopt;
  if (!text) return fail(notFound);
  Result<Value> value = parseJson(*text);
  if (!value) return fail("load map error: " + value.error() + "; " + notFound);
  return BattleBackgroundLayout::fromValue(*value, name);
}

}  // namespace hm
