/*
 * Turns a JSON table of named colours into a lookup, and fills those names or a figure's roles
 * into SVG text. Both kinds of filling run through one scanner and differ only in sigil, lookup
 * and error wording. parse() accepts only names the scanner can read back and values of the form
 * #rrggbb, so an empty string is free to mean an unknown name. Roles must be filled before palette
 * names, because a role's value may itself be an "@name" that the later pass resolves.
 */
#include "tools/bake/Palette.h"

#include <cctype>

#include "base/Json.h"
#include "base/SearchPaths.h"

namespace hm::bake {
namespace {

bool nameStart(char c) {
  return std::islower(static_cast<unsigned char>(c)) != 0;
}
bool nameChar(char c) {
  return nameStart(c) || std::isdigit(static_cast<unsigned char>(c)) || c == '_';
}

bool isHexColour(std::string_view text) {
  if (text.size() != 7 || text[0] != '#') return false;
  for (size_t i = 1; i < text.size(); ++i) {
    if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  return true;
}

// Replaces each `sigil`name with lookup(name); lookup returns empty for unknown names.
template <class Lookup>
Result<std::string> substitute(std::string_view text, char sigil, const char* what, Lookup lookup) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // A sigil that ends the text or is not followed by a-z is copied as it stands, so "@2x" passes
    // through unchanged.
    if (text[i] != sigil || i + 1 >= text.size() || !nameStart(text[i + 1])) {
      out += text[i];
      continue;
    }
    size_t end = i + 1;
    while (end < text.size() && nameChar(text[end])) ++end;
    const std::string_view name = text.substr(i + 1, end - i - 1);
    const std::string value = lookup(name);
    // A role that is present but has an empty value is reported as unknown too.
    if (value.empty()) return fail(std::string("unknown ") + what + " '" + std::string(name) + "'");
    out += value;
    // The loop's ++i then lands on the first character after the name, so the inserted value
    // itself is not scanned.
    i = end - 1;
  }
  return out;
}

}  // namespace

Result<Palette> Palette::parse(std::string_view json) {
  Result<Value> value = parseJson(json);
  if (!value) return fail("not JSON: " + value.error());
  Palette palette;
  for (const auto& [name, colour] : (*value)["colours"].fields()) {
    if (name.empty() || !nameStart(name[0]))
      return fail("colour name '" + name + "' must start a-z");
    for (const char c : name) {
      if (!nameChar(c)) return fail("colour name '" + name + "' may hold only a-z, 0-9 and _");
    }
    if (!isHexColour(colour.text())) {
      return fail("colour '" + name + "': " + describe(colour) + " is not #rrggbb");
    }
    palette.colours_[name] = colour.text();
  }
  if (palette.colours_.empty()) return fail("no colours");
  return palette;
}

Result<Palette> Palette::load(const std::string& file) {
  const auto text = readFile(file);
  if (!text) return fail(file + ": unreadable");
  Result<Palette> palette = parse(*text);
  if (!palette) return fail(file + ": " + palette.error());
  return palette;
}

std::string Palette::colour(std::string_view name) const {
  const auto found = colours_.find(std::string(name));
  return found == colours_.end() ? std::string() : found->second;
}

Result<std::string> Palette::apply(std::string_view svg) const {
  return substitute(svg, '@', "palette colour", [this](std::string_view n) { return colour(n); });
}

Result<std::string> Palette::applyRoles(std::string_view svg,
                                        const std::map<std::string, std::string>& roles) {
  return substitute(svg, '$', "colour role", [&](std::string_view n) {
    const auto found = roles.find(std::string(n));
    return found == roles.end() ? std::string() : found->second;
  });
}

}  // namespace hm::bake
