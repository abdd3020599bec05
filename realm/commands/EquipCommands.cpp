// The equipment family: the pieces a role owns (`EquipRecord`), worn or in the bag. The
// melting workshop's commands are in MeltingCommands.
#include "realm/CommandContext.h"
#include "realm/ReplyRows.h"
#include "realm/commands/Families.h"

namespace hm::realm {

namespace {

Outcome getList(CommandContext& context) {
  auto st = context.store.prepare(
      "SELECT id, equip_id, equip_stage, equip_enchant, equip_hero FROM equips "
      "WHERE guid = ? ORDER BY id");
  st.with(context.guid);
  // The fields are paired with the SELECT's columns by position, so a column added to one list
  // needs the same place in the other. The enchantment is marked as text to match its TEXT column.
  return Outcome::reply(replyRows(
      st,
      {{"id"}, {"equip_id"}, {"equip_stage"}, {"equip_enchant", Column::Text}, {"equip_hero"}}));
}

}  // namespace

void addEquipCommands(RealmSetup& setup) {
  // The defaults let a new piece be inserted with just its role and equip_id. AUTOINCREMENT never
  // reuses an id, so getList's order by id is the order of acquisition, and the index on guid
  // serves its lookup.
  setup.schema.push_back({"equips_1",
                          "CREATE TABLE equips ("
                          "  id INTEGER PRIMARY KEY AUTOINCREMENT,"
                          "  guid INTEGER NOT NULL REFERENCES roles(guid) ON DELETE CASCADE,"
                          "  equip_id INTEGER NOT NULL,"
                          "  equip_stage INTEGER NOT NULL DEFAULT 0,"
                          "  equip_enchant TEXT NOT NULL DEFAULT '',"
                          "  equip_hero INTEGER NOT NULL DEFAULT 0);"
                          "CREATE INDEX equips_by_role ON equips (guid);"});
  setup.commands.add({"equip.getList", Server::Realm, Access::SignedIn, getList});
}

}  // namespace hm::realm
