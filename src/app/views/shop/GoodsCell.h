#pragma once
// The one goods cell of every shop: a good's picture in its quality frame, its name with the
// amount (or the text that says what unlocks it), its description, its price with the
// currency's icon and colour, and the sold mark. The shop, map shop and exchange screens draw
// their cells with it, and the purchase dialog reads a good's price the same way.
#include <cstdint>
#include <string>

#include "base/Value.h"

namespace hm {

class ViewBase;
class Widget;

// A good's price from its `sell` entry "kind id price": kind 1 an item paid as currency,
// kind 3 a currency (1 gold, 2 diamonds, 4 honor), kind 2 no price.
struct GoodsPrice {
  int kind = 2;
  int id = 0;
  int64_t amount = 0;

  static GoodsPrice parse(const std::string& sell);
  // The currency's icon; empty where the caller keeps its own.
  std::string icon() const;
  // The key of its colour in the `colors` table.
  const char* colorKey() const;
};

// What a good is, named and drawn from the tables.
struct GoodsLook {
  std::string name;  // with the amount
  std::string desc;
  std::string picture;
  int quality = 1;

  static GoodsLook of(ViewBase& view, const Value& good);
};

class GoodsCell {
 public:
  // Fills a cell: `lockText` empty for an open good. `coinIcon` replaces the icon of an item
  // price (the society or guild coin); empty keeps the cell's own.
  static void fill(ViewBase& view, Widget& cell, const Value& good, const std::string& lockText,
                   const std::string& coinIcon = {});
};

}  // namespace hm
