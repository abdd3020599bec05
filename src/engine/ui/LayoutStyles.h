#pragma once
// The shared vocabulary of every layout: named colours (the palette and the kit's own),
// the sizes of the one type scale, and styles: named sets of attributes that an element
// takes before its own ("text.title", "button.primary"). Loaded once from
// layouts/common/styles.xml and palette.json.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Geometry.h"

namespace hm {

class SearchPaths;

class LayoutStyles {
 public:
  using Attributes = std::vector<std::pair<std::string, std::string>>;

  // Reads the palette and the styles file through the search paths; problems are logged.
  void load(const SearchPaths& paths);
  // Parses a styles document (the text of a styles.xml); `file` names it in messages.
  void addStylesXml(std::string_view xml, std::string_view file);
  void addPaletteJson(std::string_view json, std::string_view file);

  std::optional<Color> color(std::string_view name) const;
  std::optional<float> size(std::string_view name) const;
  // The attributes of a style with those of its bases first; nullptr when unknown.
  const Attributes* style(std::string_view name) const;

  void setColor(std::string name, Color color) { colors_[std::move(name)] = color; }
  void setSize(std::string name, float size) { sizes_[std::move(name)] = size; }
  void setStyle(std::string name, Attributes attributes);

 private:
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, float, std::less<>> sizes_;
  std::map<std::string, Attributes, std::less<>> styles_;
};

// "#rrggbb", "#rrggbbaa", or "r,g,b[,a]" in 0..255; nothing for anything else.
std::optional<Color> parseColorText(std::string_view text);

}  // namespace hm
