/*
 * Finds drawings that spill over their tile by rendering each top-level element of a sheet alone
 * and counting its painted pixels per cell. checkTileCells lists the drawn elements, and withOnly
 * makes the one-element copy of the sheet for each. Both count the same way, skipping definitions,
 * so the i-th tag and the i-th kept element are the same one. Each drawn element costs a full
 * parse and render of the sheet.
 */
#include "tools/bake/images/TileCheck.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "tools/bake/Svg.h"

namespace hm::bake {
namespace {

// Elements that draw nothing by themselves: definitions the drawn ones refer to.
bool drawsNothing(std::string_view tag) {
  // These stay in every one-element copy, because a kept shape may need its gradient, mask or clip
  // path to look as it does in the sheet.
  static const std::set<std::string_view> kDefinitions = {
      "defs",   "clipPath", "mask",  "linearGradient", "radialGradient", "pattern",
      "filter", "symbol",   "style", "title",          "desc",           "metadata"};
  return kDefinitions.count(tag) > 0;
}

// The whole sheet with only its `keep`-th drawn element left among the drawn ones.
std::string withOnly(const pugi::xml_document& sheet, size_t keep) {
  pugi::xml_document copy;
  copy.reset(sheet);
  pugi::xml_node root = copy.child("svg");
  size_t drawn = 0;
  for (pugi::xml_node child = root.first_child(); child;) {
    // Taken before the removal below, which destroys the child and its link to the next one.
    pugi::xml_node next = child.next_sibling();
    if (child.type() == pugi::node_element && !drawsNothing(child.name())) {
      if (drawn++ != keep) root.remove_child(child);
    }
    child = next;
  }
  std::ostringstream out;
  copy.save(out, "", pugi::format_raw);
  return out.str();
}

}  // namespace

Status checkTileCells(const std::string& svg, const std::string& name) {
  const auto cell = rootAttribute(svg, "data-tile");
  // A sheet that names no cell is an ordinary picture and passes unchecked.
  if (!cell) return {};
  std::istringstream in(*cell);
  double cellWidth = 0, cellHeight = 0;
  if (!(in >> cellWidth >> cellHeight) || cellWidth <= 0 || cellHeight <= 0) {
    return fail(name + ": data-tile \"" + *cell + "\" is not two sizes");
  }
  pugi::xml_document sheet;
  if (!sheet.load_string(svg.c_str())) return fail(name + ": not XML");
  std::vector<std::string> tags;
  for (pugi::xml_node child : sheet.child("svg").children()) {
    if (child.type() == pugi::node_element && !drawsNothing(child.name())) {
      tags.emplace_back(child.name());
    }
  }
  // At two pixels per point a quarter-point spill is already a whole pixel.
  constexpr double kScale = 2;
  for (size_t i = 0; i < tags.size(); ++i) {
    Result<SvgDocument> alone = SvgDocument::parse(withOnly(sheet, i), name);
    if (!alone) return fail(name + ": " + alone.error());
    Result<std::vector<uint8_t>> pixels = alone->rgba(kScale);
    if (!pixels) return fail(name + ": " + pixels.error());
    const int width = alone->pixelWidth(kScale), height = alone->pixelHeight(kScale);
    // Rounds up so that a partly filled last column counts: 100 points in cells of 32 make 4
    // columns. The small subtraction keeps a rounding error in the division from adding a column
    // to an exact fit.
    const int columns = static_cast<int>(std::ceil(alone->width() / cellWidth - 1e-6));
    std::map<int, int> painted;  // pixels by tile
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        // The fourth byte of a pixel is its alpha; any trace of paint counts, even the faint edge
        // of a smoothed line.
        if ((*pixels)[(static_cast<size_t>(y) * width + x) * 4 + 3] == 0) continue;
        const int column = static_cast<int>(x / (cellWidth * kScale));
        const int row = static_cast<int>(y / (cellHeight * kScale));
        // With cells of 32 by 32 points and 4 columns, pixel (70, 130) falls in column 70 / 64 = 1
        // and row 130 / 64 = 2, which is tile 2 * 4 + 1 = 9.
        ++painted[row * columns + column];
      }
    }
    // Paint in one tile, or none at all, cannot be a spill.
    if (painted.size() < 2) continue;
    // On a tie the lowest tile number is taken as home, since the map is walked in order and the
    // first maximum is kept.
    const auto home = std::max_element(painted.begin(), painted.end(),
                                       [](auto& a, auto& b) { return a.second < b.second; });
    for (const auto& [tile, count] : painted) {
      if (tile == home->first) continue;
      return fail(name + ": element " + std::to_string(i + 1) + " (<" + tags[i] + ">) of tile " +
                  std::to_string(home->first) + " draws into tile " + std::to_string(tile) + " (" +
                  std::to_string(count) + " pixels at twice the size)");
    }
  }
  return {};
}

}  // namespace hm::bake
