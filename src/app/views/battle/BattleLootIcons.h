#pragma once
// A row of loot icons under a battle result: copies of the layout's hidden icon template,
// each with its picture, the frame of its quality and its amount, spaced across the panel and
// faded in one after another.
#include <functional>
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace hm {

class Widget;

struct LootIcon {
  std::string picture;
  int quality = 1;
  std::string amount;
  Color amountColour = Color::white();
};

class BattleLootIcons {
 public:
  // The spacing of a win's loot: 120 below six entries, else 100.
  static float spacing(size_t count) { return count < 6 ? 120.f : 100.f; }
  // Where entry i (from 1) of n stands in a panel `width` wide, for an icon `iconWidth` wide.
  static float entryX(size_t i, size_t count, float width, float iconWidth);
  // Copies of `templ` into its parent, placed by `place` (entry index from 1 to x); faded in
  // `fadeStep` seconds apart when above 0.
  static std::vector<Widget*> fill(Widget& templ, const std::vector<LootIcon>& icons,
                                   const std::function<Vec2(size_t)>& place, double fadeStep);
  static std::string framePicture(int quality);
};

}  // namespace hm
