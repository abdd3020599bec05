// The activity reward family: the role's claim records per reward track, its past top-ups and
// its top-up and spending sums. The sum of the day starts again at midnight.
#include "realm/CommandContext.h"
#include "realm/commands/Families.h"

namespace hm {

namespace {

Value claimRecords(CommandContext& context) {
  auto st = context.store.prepare(
      "SELECT catalog, sort, stamp, data FROM activity_rewards WHERE guid = ? ORDER BY catalog");
  st.with(context.guid);
  Value list = Value::list();
  while (st.step()) {
    list.push(Value{{"catalog", st.integer(0)},
                    {"sort", st.integer(1)},
                    {"stamp", st.integer(2)},
                    {"data", st.text(3)}});
  }
  return list;
}

Value payments(CommandContext& context) {
  auto st = context.store.prepare(
      "SELECT orderid, pay_money, stone, stamp FROM payments WHERE guid = ? ORDER BY id");
  st.with(context.guid);
  Value list = Value::list();
  while (st.step()) {
    list.push(Value{{"orderid", st.text(0)},
                    {"pay_money", st.integer(1)},
                    {"stone", st.integer(2)},
                    {"stamp", st.integer(3)}});
  }
  return list;
}

Outcome getRewardActivity(CommandContext& context) {
  context.store.prepare("INSERT OR IGNORE INTO role_money (guid) VALUES (?)")
      .with(context.guid)
      .run();
  auto st = context.store.prepare(
      "SELECT money, money_today, money_limit, consume_stone FROM role_money WHERE guid = ?");
  st.with(context.guid);
  st.step();
  return Outcome::reply(Value{{"info", claimRecords(context)},
                              {"pay", payments(context)},
                              {"money", st.integer(0)},
                              {"money_today", st.integer(1)},
                              {"money_limit", st.integer(2)},
                              {"consume_stone", st.integer(3)}});
}

}  // namespace

void addActivityRewardCommands(RealmSetup& setup) {
  setup.schema.push_back(
      {"activity_rewards_1",
       "CREATE TABLE activity_rewards ("
       "  guid INTEGER NOT NULL REFERENCES roles(guid) ON DELETE CASCADE,"
       "  catalog INTEGER NOT NULL, sort INTEGER NOT NULL DEFAULT 0,"
       "  stamp INTEGER NOT NULL DEFAULT 0, data TEXT NOT NULL DEFAULT '',"
       "  PRIMARY KEY (guid, catalog));"
       "CREATE TABLE payments ("
       "  id INTEGER PRIMARY KEY AUTOINCREMENT,"
       "  guid INTEGER NOT NULL REFERENCES roles(guid) ON DELETE CASCADE,"
       "  orderid TEXT NOT NULL UNIQUE, pay_money INTEGER NOT NULL,"
       "  stone INTEGER NOT NULL, stamp INTEGER NOT NULL);"
       "CREATE TABLE role_money ("
       "  guid INTEGER PRIMARY KEY REFERENCES roles(guid) ON DELETE CASCADE,"
       "  money INTEGER NOT NULL DEFAULT 0, money_today INTEGER NOT NULL DEFAULT 0,"
       "  money_limit INTEGER NOT NULL DEFAULT 0, consume_stone INTEGER NOT NULL DEFAULT 0);"});
  setup.commands.add(
      {"activity_reward.getRewardActivity", Server::Realm, Access::SignedIn, getRewardActivity});
  setup.resets.add("money_today", 0, [](CommandContext& context, int64_t guid) {
    context.store.prepare("UPDATE role_money SET money_today = 0 WHERE guid = ?").with(guid).run();
  });
}

}  // namespace hm
