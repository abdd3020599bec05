// The item family: the role's item stacks, one per item id. Their sale and use are the bag's
// commands (ItemUseCommands).
#include "realm/CommandContext.h"
#include "realm/ReplyRows.h"
#include "realm/commands/Families.h"

namespace hm::realm {

namespace {

Outcome getList(CommandContext& context) {
  auto st =
      context.store.prepare("SELECT item_id, amount FROM items WHERE guid = ? ORDER BY rowid");
  st.with(context.guid);
  return Outcome::reply(replyRows(st, {{"item_id"}, {"amount"}}));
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
}

}  // namespace hm::realm
