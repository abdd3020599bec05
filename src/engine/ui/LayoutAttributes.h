#pragma once
// The attributes of one layout element, read by type: numbers (or a size of the type
// scale), colours (or a palette name), pairs, insets, switches and choices. Each read marks
// the attribute used; what an element's own attributes leave unread is reported, so a typo
// in a layout is an error and not a silent default. Messages name the file and the element.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Geometry.h"
#include "engine/render/Texture.h"

namespace hm {

class LayoutStyles;

class LayoutAttributes {
 public:
  LayoutAttributes(const LayoutStyles& styles, std::string file, std::string element);

  // Later values win. Attributes from styles are not reported when unused.
  void set(std::string key, std::string value, bool fromStyle = false);
  bool has(std::string_view key) const;

  std::optional<std::string> text(std::string_view key);
  std::optional<float> number(std::string_view key);
  // A number, or a fraction of the parent written as a percentage ("50%" is 0.5).
  struct Length {
    float value = 0;
    bool percent = false;
  };
  std::optional<Length> length(std::string_view key);
  std::optional<int> integer(std::string_view key);
  std::optional<bool> boolean(std::string_view key);
  std::optional<Color> color(std::string_view key);
  // "x,y"
  std::optional<Vec2> pair(std::string_view key);
  // "all" or "left,top,right,bottom"
  std::optional<Insets> insets(std::string_view key);
  template <class E>
  std::optional<E> choice(std::string_view key,
                          std::initializer_list<std::pair<std::string_view, E>> options) {
    auto value = text(key);
    if (!value) return std::nullopt;
    for (const auto& [name, option] : options) {
      if (*value == name) return option;
    }
    error(key, "\"" + *value + "\" is not one of the choices");
    return std::nullopt;
  }

  // Logs an error about one attribute of this element.
  void error(std::string_view key, const std::string& message) const;
  // Logs an error about the element.
  void elementError(const std::string& message) const;
  // Reports the element's own attributes that nothing read.
  void reportUnused() const;

  const std::string& file() const { return file_; }
  const std::string& element() const { return element_; }

 private:
  struct Entry {
    std::string key;
    std::string value;
    bool fromStyle = false;
    bool used = false;
  };
  Entry* entry(std::string_view key);

  const LayoutStyles& styles_;
  std::string file_;
  std::string element_;
  std::vector<Entry> entries_;
};

}  // namespace hm
