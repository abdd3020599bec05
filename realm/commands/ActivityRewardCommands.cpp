// The activity reward family: the role's claim records per reward track, its past top-ups and
// its top-up and spending sums. The sum of the day starts again at midnight.
#include "realm/CommandContext.h"
#include "realm/ReplyRows.h"
#include "realm/commands/Families.h"

namespace hm::realm {

namespace {

Value claimRecords(CommandContext& context) {
  auto st = context.store.prepare(
      "SELECT catalog, sort, stamp, data FROM activity_rewards WHERE guid = ? ORDER BY catalog");
  st.with(context.guid);
  return replyRows(st, {{"catalog"}, {"sort"}, {"stamp"}, {"data", Column::Text}});
}

Value payments(CommandContext& context) {
  auto st = context.store.prepare(
      "SELECT orderid, pay_money, stone, stamp FROM payments WHERE guid = ? ORDER BY id");
  st.with(context.guid);
  return replyRows(st, {{"orderid", Column::Text}, {"pay_money"}, {"stone"}, {"stamp"}});
}

Outcome getRewardActivity(CommandContext& context) {
  context.store.prepare("INSERT OR IGNORE INTO role_money (guid) VALUES (?)")
      .with(context.guid)
      .run();
  auto st = context.store.prepare(
      "SELECT money, money_today, money_limit, consume_stone FROM role_money WHERE guid = ?");
  st.with(context.guid);
  st.step();
  Value reply = replyRow(st, {{"money"}, {"money_today"}, {"money_limit"}, {"consume_stone"}});
  reply.set("info", claimRecords(context));
  reply.set("pay", payments(context));
  return Outcome::reply(std::move(reply));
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

}  // namespace hm::realm
