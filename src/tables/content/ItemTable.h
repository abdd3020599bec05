#pragma once
// What the player can own besides heroes, part two: the item definitions, keyed by item id:
// soul crystals (whose id is their hero's), materials, goods, usable items and currencies.
#include <string>
#include <unordered_map>
#include <vector>

#include "base/Result.h"
#include "tables/content/TableFolders.h"

namespace hm {

// Where an item is found: how `source` reads.
enum class ItemSource { None = 0, Text = 1, Dungeons = 2, ChallengeStages = 3, Shop = 4 };

struct ItemRow {
  int id = 0;
  std::string name;
  std::string desc;
  int icon = 0;        // "images/items/<icon>.png"; equal to the id
  int class_ = 0;      // `class`: the frame
  int catalog = 0;     // 1 soul crystals, 2 to 4 goods, 5 usable
  int type = 0;        // usable items: what using one does
  std::string effect;  // a number for items that have one (the experience of a potion)
  int price = 0;       // gold per item sold; 0 not for sale
  int source_type = 0;
  std::string source;
  int use_id = 0;
  int req_level = 0;
  int index = 0;

  ItemSource sourceKind() const {
    return source_type >= 1 && source_type <= 4 ? static_cast<ItemSource>(source_type)
                                                : ItemSource::None;
  }
};

class ItemTable {
 public:
  static Result<ItemTable> load(const TableFolders& folders);

  const std::vector<ItemRow>& items() const { return items_; }
  const ItemRow* item(int id) const;

 private:
  std::vector<ItemRow> items_;  // in table order
  std::unordered_map<int, size_t> index_;
};

}  // namespace hm
