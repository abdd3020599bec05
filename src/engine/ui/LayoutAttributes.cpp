/*
 * Holds one element's attributes as text, filled through set(), and converts each to a typed value
 * when it is asked for. The typed readers go through text(), which marks the entry used before any
 * parsing, so a malformed value is logged as such and not a second time as unknown. An empty
 * result means either that the attribute is absent, which is silent, or that its text was bad,
 * which is logged. reportUnused() gives a true answer only once the element's readers have run.
 */
#include "engine/ui/LayoutAttributes.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "base/Log.h"
#include "base/Strings.h"
#include "engine/ui/LayoutStyles.h"

namespace hm {
namespace {

// The whole trimmed text must be a number: "12px" stops strtof at the "p" and gives nothing, as
// does blank text.
std::optional<float> parseFloat(std::string_view text) {
  const std::string s(trim(text));
  if (s.empty()) return std::nullopt;
  char* end = nullptr;
  const float v = std::strtof(s.c_str(), &end);
  // "nan", "inf" and numbers past a float's range would poison every position below them.
  if (*end != '\0' || !std::isfinite(v)) return std::nullopt;
  return v;
}

}  // namespace

LayoutAttributes::LayoutAttributes(const LayoutStyles& styles, std::string file,
                                   std::string element)
    : styles_(styles), file_(std::move(file)), element_(std::move(element)) {}

void LayoutAttributes::set(std::string key, std::string value, bool fromStyle) {
  // The entry keeps its place and its used mark, but fromStyle follows the latest value: an
  // element's own attribute that replaces a styled one is reported if nothing reads it.
  if (Entry* e = entry(key)) {
    e->value = std::move(value);
    e->fromStyle = fromStyle;
    return;
  }
  entries_.push_back({std::move(key), std::move(value), fromStyle, false});
}

LayoutAttributes::Entry* LayoutAttributes::entry(std::string_view key) {
  for (Entry& e : entries_) {
    if (e.key == key) return &e;
  }
  return nullptr;
}

// Leaves the used mark alone, so a key that is only tested here still counts as unread.
bool LayoutAttributes::has(std::string_view key) const {
  for (const Entry& e : entries_) {
    if (e.key == key) return true;
  }
  return false;
}

std::optional<std::string> LayoutAttributes::text(std::string_view key) {
  Entry* e = entry(key);
  if (!e) return std::nullopt;
  e->used = true;
  return e->value;
}

std::optional<float> LayoutAttributes::number(std::string_view key) {
  auto value = text(key);
  if (!value) return std::nullopt;
  // Literals go first, so a size whose name is itself a number would not be reached.
  if (auto v = parseFloat(*value)) return v;
  if (auto named = styles_.size(trim(*value))) return named;
  error(key, "\"" + *value + "\" is neither a number nor a size of the type scale");
  return std::nullopt;
}

std::optional<LayoutAttributes::Length> LayoutAttributes::length(std::string_view key) {
  auto value = text(key);
  if (!value) return std::nullopt;
  const std::string_view v = trim(*value);
  // "25%" becomes {0.25, true} and "40" becomes {40, false}. A bare "%" leaves empty text to parse
  // and ends in the error below. Size names are not looked up here, unlike in number().
  if (endsWith(v, "%")) {
    if (auto p = parseFloat(v.substr(0, v.size() - 1))) return Length{*p / 100, true};
  } else if (auto n = parseFloat(v)) {
    return Length{*n, false};
  }
  error(key, "\"" + *value + "\" is not a length (points or a percentage)");
  return std::nullopt;
}

std::optional<int> LayoutAttributes::integer(std::string_view key) {
  auto value = text(key);
  if (!value) return std::nullopt;
  // Lies outside the int range checked below, so it cannot be mistaken for a valid value.
  // 3000000000 fits 64 bits but is refused too.
  const int64_t fallback = INT64_MIN;
  const int64_t v = toInteger(trim(*value), fallback);
  if (v == fallback || v < INT32_MIN || v > INT32_MAX) {
    error(key, "\"" + *value + "\" is not a whole number");
    return std::nullopt;
  }
  return static_cast<int>(v);
}

std::optional<bool> LayoutAttributes::boolean(std::string_view key) {
  auto value = text(key);
  if (!value) return std::nullopt;
  // Compared exactly, without trimming or folding case: "True" is an error.
  if (*value == "true" || *value == "1") return true;
  if (*value == "false" || *value == "0") return false;
  error(key, "\"" + *value + "\" is neither true nor false");
  return std::nullopt;
}

std::optional<Color> LayoutAttributes::color(std::string_view key) {
  auto value = text(key);
  if (!value) return std::nullopt;
  if (auto c = parseColorText(*value)) return c;
  if (auto named = styles_.color(trim(*value))) return named;
  error(key, "\"" + *value + "\" is neither a colour nor a palette name");
  return std::nullopt;
}

std::optional<Vec2> LayoutAttributes::pair(std::string_view key) {
  auto value = text(key);
  if (!value) return std::nullopt;
  const std::vector<std::string> parts = split(*value, ',');
  if (parts.size() == 2) {
    auto a = parseFloat(parts[0]);
    auto b = parseFloat(parts[1]);
    if (a && b) return Vec2{*a, *b};
  }
  error(key, "\"" + *value + "\" is not a pair \"x,y\"");
  return std::nullopt;
}

std::optional<Insets> LayoutAttributes::insets(std::string_view key) {
  auto value = text(key);
  if (!value) return std::nullopt;
  const std::vector<std::string> parts = split(*value, ',');
  std::vector<float> numbers;
  for (const auto& p : parts) {
    // A part that fails to parse is left out, so the counts differ: "1,x,3,4" gives 3 numbers for
    // 4 parts and is refused, not shifted.
    if (auto n = parseFloat(p)) numbers.push_back(*n);
  }
  if (numbers.size() == parts.size() && numbers.size() == 1) {
    return Insets{numbers[0], numbers[0], numbers[0], numbers[0]};
  }
  if (numbers.size() == parts.size() && numbers.size() == 4) {
    return Insets{numbers[0], numbers[1], numbers[2], numbers[3]};
  }
  error(key, "\"" + *value + "\" is not insets \"left,top,right,bottom\"");
  return std::nullopt;
}

void LayoutAttributes::error(std::string_view key, const std::string& message) const {
  logError("layout",
           file_ + ": " + element_ + ": attribute \"" + std::string(key) + "\": " + message);
}

void LayoutAttributes::elementError(const std::string& message) const {
  logError("layout", file_ + ": " + element_ + ": " + message);
}

void LayoutAttributes::reportUnused() const {
  for (const Entry& e : entries_) {
    if (!e.used && !e.fromStyle) error(e.key, "unknown here");
  }
}

}  // namespace hm
