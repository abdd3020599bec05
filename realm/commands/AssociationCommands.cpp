// The society family: the role's prestige record, its captains and the robberies of its
// captains not yet shown. A role meets its prestige record with every count at zero.
#include "realm/CommandContext.h"
#include "realm/ReplyRows.h"
#include "realm/commands/Families.h"

namespace hm::realm {

namespace {

Value prestigeOf(CommandContext& context) {
  context.store.prepare("INSERT OR IGNORE INTO role_society (guid) VALUES (?)")
      .with(context.guid)
      .run();
  auto st = context.store.prepare(
      "SELECT prestige3, rob_times, robot_times, challenge_times FROM role_society "
      "WHERE guid = ?");
  st.with(context.guid);
  st.step();
  return replyRow(st, {{"prestige3"}, {"rob_times"}, {"robot_times"}, {"challenge_times"}});
}

Value captainsOf(CommandContext& context) {
  auto st = context.store.prepare(
      "SELECT idx, captain_id, level, exp, quest_id, start_stamp, stamp, die_stamp, rob_times, "
      "rob_times_all, rob_player FROM captains WHERE guid = ? ORDER BY idx");
  st.with(context.guid);
  return replyRows(st, {{"idx"},
                        {"captain_id"},
                        {"level"},
                        {"exp"},
                        {"quest_id"},
                        {"start_stamp"},
                        {"stamp"},
                        {"die_stamp"},
                        {"rob_times"},
                        {"rob_times_all"},
                        {"rob_player", Column::Text}});
}

// The robberies of the role's captains since it last signed in; each is shown once.
Value unseenRobberies(CommandContext& context) {
  auto st = context.store.prepare(
      "SELECT d_name, level, head, frame, stamp, type, reward FROM rob_logs "
      "WHERE guid = ? AND shown = 0 ORDER BY id");
  st.with(context.guid);
  Value list = replyRows(st, {{"d_name", Column::Text},
                              {"level"},
                              {"head"},
                              {"frame"},
                              {"stamp", Column::Text},
                              {"type"},
                              {"reward", Column::Text}});
  context.store.prepare("UPDATE rob_logs SET shown = 1 WHERE guid = ?").with(context.guid).run();
  return list;
}

Outcome getInit(CommandContext& context) {
  return Outcome::reply(Value{{"prestige", prestigeOf(context)},
                              {"captain", captainsOf(context)},
                              {"log", unseenRobberies(context)}});
}

}  // namespace

void addAssociationCommands(RealmSetup& setup) {
  setup.schema.push_back(
      {"society_1",
       "CREATE TABLE role_society ("
       "  guid INTEGER PRIMARY KEY REFERENCES roles(guid) ON DELETE CASCADE,"
       "  prestige3 INTEGER NOT NULL DEFAULT 0, rob_times INTEGER NOT NULL DEFAULT 0,"
       "  robot_times INTEGER NOT NULL DEFAULT 0, challenge_times INTEGER NOT NULL DEFAULT 0);"
       "CREATE TABLE captains ("
       "  guid INTEGER NOT NULL REFERENCES roles(guid) ON DELETE CASCADE,"
       "  idx INTEGER NOT NULL, captain_id INTEGER NOT NULL,"
       "  level INTEGER NOT NULL DEFAULT 1, exp INTEGER NOT NULL DEFAULT 0,"
       "  quest_id INTEGER NOT NULL DEFAULT 0, start_stamp INTEGER NOT NULL DEFAULT 0,"
       "  stamp INTEGER NOT NULL DEFAULT 0, die_stamp INTEGER NOT NULL DEFAULT 0,"
       "  rob_times INTEGER NOT NULL DEFAULT 0, rob_times_all INTEGER NOT NULL DEFAULT 0,"
       "  rob_player TEXT NOT NULL DEFAULT '',"
       "  PRIMARY KEY (guid, idx));"
       "CREATE TABLE rob_logs ("
       "  id INTEGER PRIMARY KEY AUTOINCREMENT,"
       "  guid INTEGER NOT NULL REFERENCES roles(guid) ON DELETE CASCADE,"
       "  d_name TEXT NOT NULL, level INTEGER NOT NULL, head INTEGER NOT NULL,"
       "  frame INTEGER NOT NULL, stamp TEXT NOT NULL, type INTEGER NOT NULL,"
       "  reward TEXT NOT NULL DEFAULT '', shown INTEGER NOT NULL DEFAULT 0);"});
  setup.commands.add({"association.getInit", Server::Realm, Access::SignedIn, getInit});
}

}  // namespace hm::realm
