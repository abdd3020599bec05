/*
 * Loads the shop, VIP and price tables as one group and looks up their rows by number. Most row
 * readers check that a row's id or level agrees with its place in the file, and the lookups depend
 * on this: they index by position and do not search. After the single tables have loaded, the VIP
 * levels are also checked against each other. A failure at any point gives an error and no tables.
 */
#include "tables/content/ShopTables.h"

#include <limits>

#include "tables/content/EncodedText.h"
#include "tables/content/TableRows.h"

namespace hm {

namespace {

using table_rows::loadList;
using table_rows::positionField;
using table_rows::rowAt;

// The highest allowed type differs by shop. Under a limit above 3, a type such as 7 passes and
// becomes an enum value equal to no named enumerator, so code that switches on the type of a
// general slot must handle unknown values.
ShopSlotType slotType(const FieldReader& field, int highest) {
  const int type = field.toInt();
  if (!field.failed() && (type < 1 || type > highest))
    field.fail("expected a slot type from 1 to " + std::to_string(highest));
  return static_cast<ShopSlotType>(type);
}

// The lambda outlives this call, so it captures the limit by value. The tag alone has a fallback,
// 0.
auto slotReader(int highestType) {
  return [highestType](const FieldReader& row, size_t position) {
    return ShopSlotRow{.id = positionField(row, "id", position),
                       .type = slotType(row.key("type"), highestType),
                       .condition = row.key("condition").toText(),
                       .name = row.key("name").toText(),
                       .tag = row.key("tag").optInt(0)};
  };
}

}  // namespace

Result<ShopTables> ShopTables::load(const TableFolders& folders) {
  ShopTables t;
  table_rows::GroupLoad load;
  // A general good of a kind the game doesn't sell stays on the list, locked.
  load.take(loadList(folders, "basic_shop", slotReader(std::numeric_limits<int>::max())), t.shop_);
  // The limit of 2 makes a MapShop slot, type 3, a load error in these three tables.
  load.take(loadList(folders, "basic_shop_arena", slotReader(2)), t.arena_);
  load.take(loadList(folders, "basic_shop_association", slotReader(2)), t.association_);
  load.take(loadList(folders, "basic_shop_guild", slotReader(2)), t.guild_);
  load.take(loadList(folders, "basic_shop_list",
                     [](const FieldReader& row, size_t position) {
                       return ShopListRow{.id = positionField(row, "id", position),
                                          .catalog = row.key("catalog").toInt(),
                                          .type = row.key("type").toInt(),
                                          .item_id = row.key("item_id").toInt(),
                                          .amount = row.key("amount").toInt(),
                                          .sell = readRewardText(row.key("sell"))};
                     }),
            t.shopList_);
  load.take(loadList(folders, "basic_vip",
                     [](const FieldReader& row, size_t position) {
                       return VipPageRow{.level = positionField(row, "level", position),
                                         .detail = readRichSegments(row.key("detail"))};
                     }),
            t.vip_);
  load.take(loadList(folders, "basic_vip_data",
                     [](const FieldReader& row, size_t position) {
                       // Levels start at 0 while positions start at 1, so the first row must hold
                       // level 0 and the fourth level 3. The lookup by level adds the 1 back.
                       return VipDataRow{.level = positionField(row, "level", position - 1),
                                         .exp = row.key("exp").toInt(),
                                         .buy_gold = row.key("buy_gold").toInt(),
                                         .buy_action_point = row.key("buy_action_point").toInt(),
                                         .buy_arena = row.key("buy_arena").toInt(),
                                         .buy_challenge = row.key("buy_challenge").toInt(),
                                         .castle_battle = row.key("castle_battle").toInt()};
                     }),
            t.vipData_);
  // These rows carry no id to check, so the position alone decides which purchase a price belongs
  // to. Inserting or removing a row shifts the prices of all later purchases.
  load.take(loadList(folders, "basic_buy_price",
                     [](const FieldReader& row) {
                       return BuyPriceRow{.buy_gold = row.key("buy_gold").toInt(),
                                          .gold_rate = row.key("gold_rate").toInt(),
                                          .buy_action_point = row.key("buy_action_point").toInt(),
                                          .buy_arena = row.key("buy_arena").toInt(),
                                          .buy_challenge = row.key("buy_challenge").toInt(),
                                          .level_gold = row.key("level_gold").toInt()};
                     }),
            t.buyPrice_);
  // Must come before the checks below: a table that failed to load leaves its member empty, and
  // they would then report a wrong first row in place of the real error.
  if (load.failed()) return load.error();
  // Without a level 0 row at exp 0 the previous account's VIP level would survive a sign-in.
  if (t.vipData_.empty() || t.vipData_.front().exp != 0)
    return fail("basic_vip_data.json, row 1: expected VIP level 0 at experience 0");
  // Equal neighbours pass: 0, 60, 60, 300 loads, while 0, 300, 60 fails and names row 3.
  for (size_t i = 1; i < t.vipData_.size(); ++i)
    if (t.vipData_[i].exp < t.vipData_[i - 1].exp)
      return fail("basic_vip_data.json, row " + std::to_string(i + 1) +
                  ", field exp: rows must ascend by experience");
  return t;
}

// The pointer leads into this object's own vector, so it must not be kept beyond the tables. An id
// of 0 or past the last row gives null.
const ShopSlotRow* ShopTables::shopSlot(int shopId) const {
  return rowAt(shop_, shopId);
}

const std::vector<ShopSlotRow>& ShopTables::slots(SlotShop shop) const {
  switch (shop) {
    case SlotShop::Arena:
      return arena_;
    case SlotShop::Association:
      return association_;
    case SlotShop::Guild:
      break;
  }
  return guild_;
}

const ShopSlotRow* ShopTables::slot(SlotShop shop, int shopId) const {
  return rowAt(slots(shop), shopId);
}

// Level 0 reads row 1; level -1 becomes row 0 and gives null, as does a level past the last row.
const VipDataRow* ShopTables::vipLevel(int level) const {
  return rowAt(vipData_, level + 1);
}

// There is no clamping to the last row: a purchase number beyond the table gives null, which the
// caller must handle.
const BuyPriceRow* ShopTables::buyPrice(int n) const {
  return rowAt(buyPrice_, n);
}

}  // namespace hm
