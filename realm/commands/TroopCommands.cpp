// The troop family: the role's two saved line-ups.
#include "realm/CommandContext.h"
#include "realm/ReplyRows.h"
#include "realm/commands/Families.h"

namespace hm::realm {

namespace {

Outcome getTemp(CommandContext& context) {
  auto st = context.store.prepare("SELECT idx, troop FROM troops WHERE guid = ? ORDER BY idx");
  st.with(context.guid);
  return Outcome::reply(Value{{"list", replyRows(st, {{"idx"}, {"troop", Column::Text}})}});
}

}  // namespace

void addTroopCommands(RealmSetup& setup) {
  setup.schema.push_back({"troops_1",
                          "CREATE TABLE troops ("
                          "  guid INTEGER NOT NULL REFERENCES roles(guid) ON DELETE CASCADE,"
                          "  idx INTEGER NOT NULL,"
                          "  troop TEXT NOT NULL,"
                          "  PRIMARY KEY (guid, idx));"});
  setup.commands.add({"troop.getTemp", Server::Realm, Access::SignedIn, getTemp});
}

}  // namespace hm::realm
