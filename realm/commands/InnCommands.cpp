// The inn family: the role's free draws. A role starts with the day's free draws, ready at
// once; they are given again every midnight.
#include "realm/CommandContext.h"
#include "realm/commands/Families.h"

namespace hm::realm {

namespace {

void ensureRecord(CommandContext& context, int64_t guid) {
  const Value& inn = context.content().newRole()["inn"];
  context.store
      .prepare(
          "INSERT OR IGNORE INTO role_inn (guid, inn_gold, inn_gold_stamp, inn_stone) "
          "VALUES (?, ?, ?, ?)")
      .with(guid, inn["inn_gold"].integer(), context.now(), inn["inn_stone"].integer())
      .run();
}

Outcome getInfo(CommandContext& context) {
  ensureRecord(context, context.guid);
  auto st = context.store.prepare(
      "SELECT inn_gold, inn_gold_stamp, inn_stone FROM role_inn WHERE guid = ?");
  st.with(context.guid);
  st.step();
  return Outcome::reply(Value{{"info", Value{{"inn_gold", st.integer(0)},
                                             {"inn_gold_stamp", st.integer(1)},
                                             {"inn_stone", st.integer(2)}}}});
}

void renewFreeDraws(CommandContext& context, int64_t guid) {
  const Value& inn = context.content().newRole()["inn"];
  context.store.prepare("UPDATE role_inn SET inn_gold = ?, inn_stone = ? WHERE guid = ?")
      .with(inn["inn_gold"].integer(), inn["inn_stone"].integer(), guid)
      .run();
}

}  // namespace

void addInnCommands(RealmSetup& setup) {
  setup.schema.push_back({"role_inn_1",
                          "CREATE TABLE role_inn ("
                          "  guid INTEGER PRIMARY KEY REFERENCES roles(guid) ON DELETE CASCADE,"
                          "  inn_gold INTEGER NOT NULL,"
                          "  inn_gold_stamp INTEGER NOT NULL,"
                          "  inn_stone INTEGER NOT NULL);"});
  setup.commands.add({"inn.getInfo", Server::Realm, Access::SignedIn, getInfo});
  setup.resets.add("inn_free_draws", 0, renewFreeDraws);
}

}  // namespace hm::realm
