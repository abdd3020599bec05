#pragma once
// The goods slots of the general, map, arena, society and guild shops, the fixed goods of the
// equipment exchange shop, the VIP pages and levels, and the prices of repeated purchases.
#include <string>
#include <vector>

#include "base/Result.h"
#include "tables/content/RichSegments.h"
#include "tables/content/TableFolders.h"

namespace hm {

enum class ShopSlotType { General = 1, Vip = 2, MapShop = 3 };

// A goods slot by `shop_id`. `condition` by type: General, empty or "catalog,point"; Vip, the
// VIP level; MapShop, the region catalog. The arena, society and guild shops use General and
// Vip only; the general shop may list other kinds, which it shows locked.
struct ShopSlotRow {
  int id = 0;
  ShopSlotType type = ShopSlotType::General;
  std::string condition;
  std::string name;
  int tag = 0;
};

// A good of the exchange shops.
struct ShopListRow {
  int id = 0;
  int catalog = 0;  // 2 the equipment exchange shop
  int type = 0;     // 1 item, 2 hero, 3 currency
  int item_id = 0;
  int amount = 0;
  std::string sell;  // "kind id price"
};

struct VipPageRow {
  int level = 0;
  RichSegments detail;
};

// A VIP level, at position level + 1; `exp` is the VIP experience (diamonds topped up).
struct VipDataRow {
  int level = 0;
  int exp = 0;
  int buy_gold = 0;
  int buy_action_point = 0;
  int buy_arena = 0;
  int buy_challenge = 0;
  int castle_battle = 0;
};

// Row n: the diamond prices of the n-th purchase of a day; also the gold base of team level n.
struct BuyPriceRow {
  int buy_gold = 0;
  int gold_rate = 0;
  int buy_action_point = 0;
  int buy_arena = 0;
  int buy_challenge = 0;
  int level_gold = 0;
};

enum class SlotShop { Arena, Association, Guild };

class ShopTables {
 public:
  static Result<ShopTables> load(const TableFolders& folders);

  const std::vector<ShopSlotRow>& shop() const { return shop_; }
  const ShopSlotRow* shopSlot(int shopId) const;
  const std::vector<ShopSlotRow>& slots(SlotShop shop) const;
  const ShopSlotRow* slot(SlotShop shop, int shopId) const;
  const std::vector<ShopListRow>& shopList() const { return shopList_; }
  const std::vector<VipPageRow>& vipPages() const { return vip_; }
  const std::vector<VipDataRow>& vipData() const { return vipData_; }
  // The row of a VIP level (position level + 1), or nothing.
  const VipDataRow* vipLevel(int level) const;
  const std::vector<BuyPriceRow>& buyPrices() const { return buyPrice_; }
  // Row n from 1 (the n-th purchase, or team level n), or nothing.
  const BuyPriceRow* buyPrice(int n) const;

 private:
  std::vector<ShopSlotRow> shop_;
  std::vector<ShopSlotRow> arena_;
  std::vector<ShopSlotRow> association_;
  std::vector<ShopSlotRow> guild_;
  std::vector<ShopListRow> shopList_;
  std::vector<VipPageRow> vip_;
  std::vector<VipDataRow> vipData_;
  std::vector<BuyPriceRow> buyPrice_;
};

}  // namespace hm
