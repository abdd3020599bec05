// Selling and using the items of the bag. A sale pays the row's price for each item; a use
// opens boxes (their contents are the realm's `item_boxes`) or eats food for action points.
// Using is limited to the usable items of the bag and to the counts the bag's popups offer.
#include "base/Strings.h"
#include "realm/Amounts.h"
#include "realm/CommandContext.h"
#include "realm/Roles.h"
#include "realm/commands/Families.h"
#include "realm/commands/Payout.h"
#include "tables/content/ContentTables.h"

namespace hm::realm {

namespace {

// What using an item of the bag does, by the row's `type`.
enum class ItemUse { Box = 1, Food = 6 };
constexpr int kUsableCatalog = 5;

Outcome sell(CommandContext& context) {
  const int64_t itemId = context.request["id"].integer();
  const int64_t amount = context.request["amount"].integer();
  const ItemRow* row = context.content().tables().items().item(static_cast<int>(itemId));
  if (!row || row->price <= 0) return Outcome::refuse(Refusal::NotForSale);
  const auto gold = checkedProduct(amount, row->price);
  if (amount <= 0 || !gold) return Outcome::refuse(Refusal::NotEnoughItems);
  ResourceDelta delta(context);
  if (!delta.spendItem(itemId, amount)) return Outcome::refuse(Refusal::NotEnoughItems);
  delta.addGold(*gold);
  Value retval = Value::record();
  delta.writeInto(retval);
  return Outcome::reply(std::move(retval));
}

Outcome use(CommandContext& context) {
  const int64_t itemId = context.request["id"].integer();
  const int64_t amount = context.request["amount"].integer();
  const ItemRow* row = context.content().tables().items().item(static_cast<int>(itemId));
  if (!row || row->catalog != kUsableCatalog) return Outcome::refuse(Refusal::NotUsable);
  const auto kind = static_cast<ItemUse>(row->type);
  const int64_t most =
      kind == ItemUse::Food ? 1 : context.content().rules()["most_items_used_at_once"].integer(20);
  if (amount <= 0 || amount > most) return Outcome::refuse(Refusal::NotEnoughItems);

  Payout payout(context);
  if (!payout.delta().spendItem(itemId, amount)) return Outcome::refuse(Refusal::NotEnoughItems);
  if (kind == ItemUse::Box) {
    const Value& contents = context.content().rules()["item_boxes"][std::to_string(itemId)];
    if (!contents.isText()) return Outcome::refuse(Refusal::NotUsable);
    payout.pay(contents.text(), amount, "item_use");
  } else if (kind == ItemUse::Food) {
    Roles roles(context.store);
    const int64_t points = roles.number(context.guid, "action_point") + toInteger(row->effect);
    payout.delta().setActionPoints(points, roles.number(context.guid, "ap_stamp"));
  } else {
    return Outcome::refuse(Refusal::NotUsable);
  }
  Value retval = Value::record();
  payout.writeInto(retval);
  return Outcome::reply(std::move(retval));
}

}  // namespace

void addItemUseCommands(RealmSetup& setup) {
  setup.commands.addSignedIn({
      {"items.sell", sell},
      {"items.use_item", use},
  });
}

}  // namespace hm::realm
