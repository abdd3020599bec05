// The item family: the role's item stacks, one per item id, their sale for gold and the use
// of usable items: chests open into a draw of their contents, food restores action points.
// Experience potions and manuals are used from the hero screen, not here.
#include <vector>

#include "base/Strings.h"
#include "realm/CommandContext.h"
#include "realm/ReplyRows.h"
#include "realm/commands/ActionPoints.h"
#include "realm/commands/Families.h"
#include "realm/commands/Payout.h"
#include "tables/content/ContentTables.h"

namespace hm::realm {

namespace {

constexpr int kUsableCatalog = 5;
enum class ItemUse { Chest = 1, Manual = 2, HeroExp = 3, Food = 6 };

Outcome getList(CommandContext& context) {
  auto st =
      context.store.prepare("SELECT item_id, amount FROM items WHERE guid = ? ORDER BY rowid");
  st.with(context.guid);
  return Outcome::reply(replyRows(st, {{"item_id"}, {"amount"}}));
}

Outcome sell(CommandContext& context) {
  const int id = context.request["id"].toInt();
  const int64_t amount = context.request["amount"].integer();
  const ItemRow* row = context.content().tables().items().item(id);
  if (!row || row->price <= 0) return Outcome::refuse(Refusal::NotForSale);
  if (amount <= 0) return Outcome::refuse(Refusal::NotEnoughItems);
  Payout payout(context);
  if (!payout.delta().spendItem(id, amount)) return Outcome::refuse(Refusal::NotEnoughItems);
  payout.delta().addGold(row->price * amount);
  Value reply{{"id", id}, {"amount", amount}};
  payout.writeInto(reply);
  return Outcome::reply(std::move(reply));
}

// One draw of a chest's contents.
void openChest(CommandContext& context, int id, Payout& payout) {
  const Value& contents = context.content().rules()["chests"][std::to_string(id)];
  std::vector<int64_t> weights;
  for (const Value& entry : contents.items()) weights.push_back(entry[1].integer());
  if (weights.empty()) return;
  payout.pay(contents[static_cast<size_t>(context.random.weighted(weights))][0].text(), 1, "chest");
}

Outcome use(CommandContext& context) {
  const int id = context.request["id"].toInt();
  const int64_t amount = context.request["amount"].integer();
  const ItemRow* row = context.content().tables().items().item(id);
  if (!row || row->catalog != kUsableCatalog) return Outcome::refuse(Refusal::NotUsable);
  const auto kind = static_cast<ItemUse>(row->type);
  if (kind != ItemUse::Chest && kind != ItemUse::Food) return Outcome::refuse(Refusal::NotUsable);
  if (amount <= 0) return Outcome::refuse(Refusal::NotEnoughItems);
  Payout payout(context);
  if (!payout.delta().spendItem(id, amount)) return Outcome::refuse(Refusal::NotEnoughItems);
  if (kind == ItemUse::Food) {
    ActionPoints(context).add(toInteger(row->effect, 0) * amount, payout.delta());
  } else {
    for (int64_t i = 0; i < amount; ++i) openChest(context, id, payout);
  }
  Value reply{{"id", id}, {"amount", amount}};
  payout.writeInto(reply);
  return Outcome::reply(std::move(reply));
}

}  // namespace

void addItemCommands(RealmSetup& setup) {
  setup.schema.push_back({"items_1",
                          "CREATE TABLE items ("
                          "  guid INTEGER NOT NULL REFERENCES roles(guid) ON DELETE CASCADE,"
                          "  item_id INTEGER NOT NULL,"
                          "  amount INTEGER NOT NULL DEFAULT 0,"
                          "  PRIMARY KEY (guid, item_id));"});
  setup.commands.add({"items.getList", Server::Realm, Access::SignedIn, getList});
  setup.commands.add({"items.sell", Server::Realm, Access::SignedIn, sell});
  setup.commands.add({"items.use_item", Server::Realm, Access::SignedIn, use});
}

}  // namespace hm::realm
