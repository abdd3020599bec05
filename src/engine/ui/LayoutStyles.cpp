/*
 * Keeps the named colours, sizes and styles that layouts refer to, and fills them from a JSON
 * palette and an XML style file. Both sources write into the same colour table, so a later
 * definition of a name replaces an earlier one. Names are resolved while the XML is read, from top
 * to bottom, which means that a colour or a base style must be defined before the entry that
 * refers to it. Bad entries are logged and the rest are still read.
 */
#include "engine/ui/LayoutStyles.h"

#include <pugixml.hpp>

#include <cstdlib>

#include "base/Json.h"
#include "base/Log.h"
#include "base/SearchPaths.h"
#include "base/Strings.h"

namespace hm {
namespace {

constexpr const char* kStylesFile = "layouts/common/styles.xml";
constexpr const char* kPaletteFile = "palette.json";

// Returns -1 for anything that is not a hex digit, which the caller uses to refuse the colour.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Palette groups nest: {"wood": {"dark": "#3b2414"}} names "wood.dark".
void addPaletteEntries(LayoutStyles& styles, const Value& value, const std::string& prefix,
                       std::string_view file) {
  for (const auto& [key, entry] : value.fields()) {
    // At the top level the prefix is empty and the key stands alone, without a leading dot.
    const std::string name = prefix.empty() ? key : concat({prefix, ".", key});
    if (entry.isRecord() && !entry.empty()) {
      addPaletteEntries(styles, entry, name, file);
    } else if (auto color = parseColorText(entry.text())) {
      styles.setColor(name, *color);
    } else if (!entry.isList()) {
      logError("layout", std::string(file) + ": colour \"" + name + "\" is not a colour");
    }
  }
}

}  // namespace

// Does not log a failure, because callers may go on to try the text as a colour name.
std::optional<Color> parseColorText(std::string_view text) {
  text = trim(text);
  if (!text.empty() && text[0] == '#') {
    // Six or eight digits after the "#"; with six, alpha stays at 255.
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    uint8_t parts[4] = {0, 0, 0, 255};
    // Steps over one pair of digits at a time: "#3b2414" gives 59, 36 and 20, where 3b is 3 * 16 +
    // 11.
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
      const int hi = hexDigit(text[i + 1]);
      const int lo = i + 2 < text.size() ? hexDigit(text[i + 2]) : -1;
      if (hi < 0 || lo < 0) return std::nullopt;
      parts[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return Color{parts[0], parts[1], parts[2], parts[3]};
  }
  const std::vector<std::string> fields = split(text, ',');
  if (fields.size() != 3 && fields.size() != 4) return std::nullopt;
  uint8_t parts[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < fields.size(); ++i) {
    // The fallback of -1 fails the range check below, so text that is no number and a number out
    // of range are refused alike. "255,128,0" is opaque, and a fourth field sets alpha.
    const int64_t v = toInteger(trim(fields[i]), -1);
    if (v < 0 || v > 255) return std::nullopt;
    parts[i] = static_cast<uint8_t>(v);
  }
  return Color{parts[0], parts[1], parts[2], parts[3]};
}

void LayoutStyles::load(const SearchPaths& paths) {
  // The palette goes first so that colours in the style file can refer to its names. An absent
  // palette is passed over silently, while absent styles are an error.
  if (auto palette = paths.resolve(kPaletteFile)) {
    if (auto text = readFile(*palette)) addPaletteJson(*text, kPaletteFile);
  }
  auto file = paths.resolve(kStylesFile);
  auto text = file ? readFile(*file) : std::nullopt;
  if (!text) {
    logError("layout", std::string("missing shared styles \"") + kStylesFile + "\"");
    return;
  }
  addStylesXml(*text, kStylesFile);
}

void LayoutStyles::addPaletteJson(std::string_view json, std::string_view file) {
  auto palette = parseJson(json);
  if (!palette) {
    logError("layout", std::string(file) + ": " + palette.error());
    return;
  }
  // The palette file keeps its colours under "colours", beside a note for the artists.
  const Value& colours = (*palette)["colours"];
  // If "colours" is not a record, the top level is itself taken as the palette.
  addPaletteEntries(*this, colours.isRecord() ? colours : *palette, "", file);
}

void LayoutStyles::addStylesXml(std::string_view xml, std::string_view file) {
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
  if (!parsed) {
    logError("layout", std::string(file) + ": " + parsed.description() + " at byte " +
                           std::to_string(parsed.offset));
    return;
  }
  const std::string where(file);
  for (pugi::xml_node node : doc.document_element().children()) {
    if (node.type() != pugi::node_element) continue;
    const std::string kind = node.name();
    const std::string name = node.attribute("name").value();
    if (name.empty()) {
      logError("layout", concat({where, ": <", kind, "> without a name"}));
      continue;
    }
    if (kind == "Color") {
      const std::string value = node.attribute("value").value();
      std::optional<Color> c = parseColorText(value);
      // Copies the colour as it stands now; redefining the other name later does not change this
      // one.
      if (!c) c = color(value);  // another name
      if (!c) {
        logError("layout",
                 concat({where, ": colour \"", name, "\" has no colour \"", value, "\""}));
        continue;
      }
      colors_[name] = *c;
    } else if (kind == "Size") {
      const std::string value = node.attribute("value").value();
      char* end = nullptr;
      const float v = std::strtof(value.c_str(), &end);
      if (value.empty() || *end != '\0' || !std::isfinite(v)) {
        logError("layout", concat({where, ": size \"", name, "\" is not a number"}));
        continue;
      }
      sizes_[name] = v;
    } else if (kind == "Style") {
      Attributes attributes;
      if (const char* base = node.attribute("base").value(); *base) {
        // An unknown base is logged, but the style is still stored with its own attributes.
        const Attributes* inherited = style(base);
        if (!inherited) {
          logError("layout", concat({where, ": style \"", name, "\" has no base \"", base, "\""}));
        } else {
          attributes = *inherited;
        }
      }
      for (pugi::xml_attribute a : node.attributes()) {
        const std::string key = a.name();
        if (key == "name" || key == "base") continue;
        // Own attributes go after the inherited ones, and a key may then occur twice. The loader
        // sets them in order, so the later, own value wins: a base width of 100 followed by 120
        // gives 120.
        attributes.emplace_back(key, a.value());
      }
      styles_[name] = std::move(attributes);
    } else {
      logError("layout", concat({where, ": unknown element <", kind, ">"}));
    }
  }
}

std::optional<Color> LayoutStyles::color(std::string_view name) const {
  if (auto it = colors_.find(name); it != colors_.end()) return it->second;
  return std::nullopt;
}

std::optional<float> LayoutStyles::size(std::string_view name) const {
  if (auto it = sizes_.find(name); it != sizes_.end()) return it->second;
  return std::nullopt;
}

// The pointer leads into the stored entry, so do not hold it while styles are being added or
// replaced.
const LayoutStyles::Attributes* LayoutStyles::style(std::string_view name) const {
  if (auto it = styles_.find(name); it != styles_.end()) return &it->second;
  return nullptr;
}

// Replaces the whole style; nothing is merged with earlier attributes of that name.
void LayoutStyles::setStyle(std::string name, Attributes attributes) {
  styles_[std::move(name)] = std::move(attributes);
}

}  // namespace hm
