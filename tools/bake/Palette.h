#pragma once
// The one palette of the game's art (res/palette.json): named colours that SVG sources use
// as "@name" wherever a colour goes, so that a warm brown or a quality colour is changed in
// one place. Figures add their own roles ("$cloth") that name palette colours.
#include <map>
#include <string>
#include <string_view>

#include "base/Result.h"

namespace hm::bake {

class Palette {
 public:
  // Reads {"colours": {"ink": "#3a2418", ...}}.
  static Result<Palette> parse(std::string_view json);
  static Result<Palette> load(const std::string& file);

  // The "#rrggbb" of a name, or empty.
  std::string colour(std::string_view name) const;
  const std::map<std::string, std::string>& colours() const { return colours_; }

  // Replaces every "@name" with its colour; an unknown name is an error naming it.
  Result<std::string> apply(std::string_view svg) const;
  // Replaces every "$role" with its value from `roles` (a palette "@name" or "#rrggbb"),
  // before apply(); an unknown role is an error naming it.
  static Result<std::string> applyRoles(std::string_view svg,
                                        const std::map<std::string, std::string>& roles);

 private:
  std::map<std::string, std::string> colours_;
};

}  // namespace hm::bake
