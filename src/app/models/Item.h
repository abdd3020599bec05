#pragma once
// One item stack the player owns: an item id and how many. Its definition is the row of
// `basic_items`; a stack whose row is missing still counts (a crystal of a hero the tables
// do not know yet keeps its amount).
#include <cstdint>

namespace hm {

struct GameData;
struct ItemRow;

class Item {
 public:
  Item(int id, int64_t amount) : id_(id), amount_(amount) {}

  int getId() const { return id_; }
  int64_t getAmount() const { return amount_; }
  // Amounts are not clamped: a stack may reach 0 and stays in the list.
  void setAmount(int64_t amount) { amount_ = amount; }

  // The row in `data`, or nothing.
  const ItemRow* getBasicData(const GameData& data) const;
  // The row's `catalog` (1 soul crystals, 2 to 4 goods, 5 usable); 0 without a row.
  int getCatalog(const GameData& data) const;

 private:
  int id_;
  int64_t amount_;
};

}  // namespace hm
