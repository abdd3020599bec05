#pragma once
// One gain of a server reply, as `Role::handleResult` collects them into the reply's
// `item_list`: what was gained, how it is named and drawn, and how much. Screens hand the
// list unchanged to the reward popup, which reveals a hero (`b_hero`) before its icon.
//
//   app().showModal<GetItemsListView>({.items = GainedItemEntry::listOf(reply.retval())});
#include <cstdint>
#include <string>
#include <vector>

#include "base/Value.h"

namespace hm {

enum class GainType { Item = 1, Hero = 2, Currency = 3, Equipment = 4 };

// The ids of currency gains (type 3).
enum class GainCurrency { Gold = -1, Stone = -2, Exp = -3, Honor = -4, Prestige = -5 };

struct GainedItemEntry {
  GainType type = GainType::Item;
  int id = 0;  // item, hero or equipment id (the table key), or a GainCurrency
  std::string name;
  std::string desc;
  std::string url;  // the picture
  int quality = 1;  // `class`: the frame
  int64_t amount = 0;
  int stage = 0;           // equipment: the refine stage
  int heroId = 0;          // `b_hero`: the hero the popup reveals first; 0 none
  bool heroShown = false;  // `showHero`: the popup has revealed it

  Value toValue() const;
  static GainedItemEntry fromValue(const Value& entry);
  // The gains a reply's result carries in its `item_list`; empty without one.
  static std::vector<GainedItemEntry> listOf(const Value& retval);
};

}  // namespace hm
