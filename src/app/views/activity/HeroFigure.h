#pragma once
// A prize hero shown large on the hub's gift screens: its figure standing at the bottom
// centre of a holder panel, at 1.2 times its size; the tall "Desperate" smaller and lower.
#include <string>

namespace hm {

class Widget;

struct HeroFigure {
  static void show(Widget& holder, const std::string& skin, bool mirrored);
};

}  // namespace hm
