// The equipment family: the pieces a role owns (`EquipRecord`), worn or in the bag.
#include "realm/CommandContext.h"
#include "realm/commands/Families.h"

namespace hm {

namespace {

Outcome getList(CommandContext& context) {
  auto st = context.store.prepare(
      "SELECT id, equip_id, equip_stage, equip_enchant, equip_hero FROM equips "
      "WHERE guid = ? ORDER BY id");
  st.with(context.guid);
  Value list = Value::list();
  while (st.step()) {
    list.push(Value{{"id", st.integer(0)},
                    {"equip_id", st.integer(1)},
                    {"equip_stage", st.integer(2)},
                    {"equip_enchant", st.text(3)},
                    {"equip_hero", st.integer(4)}});
  }
  return Outcome::reply(std::move(list));
}

}  // namespace

void addEquipCommands(RealmSetup& setup) {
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

}  // namespace hm
