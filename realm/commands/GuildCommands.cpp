// The guild family: the guilds of each realm and their members. A role in no guild is
// answered with no `info`, which the client takes as a success.
#include "realm/CommandContext.h"
#include "realm/commands/Families.h"

namespace hm::realm {

namespace {

Outcome init(CommandContext& context) {
  auto st = context.store.prepare(
      "SELECT g.id, g.guild_name, g.icon, m.title, "
      "  (SELECT COUNT(*) FROM guild_members WHERE guild_id = g.id), "
      "  g.talent, g.talent_exp, m.talent_times, g.boss_times, g.notice1, g.notice2, g.req_level "
      "FROM guild_members m JOIN guilds g ON g.id = m.guild_id WHERE m.guid = ?");
  st.with(context.guid);
  if (!st.step()) return Outcome::reply();
  return Outcome::reply(Value{{"info", Value{{"id", st.integer(0)},
                                             {"guild_name", st.text(1)},
                                             {"icon", st.integer(2)},
                                             {"title", st.integer(3)},
                                             {"number", st.integer(4)},
                                             {"talent", st.text(5)},
                                             {"talent_exp", st.text(6)},
                                             {"talent_times", st.integer(7)},
                                             {"boss_times", st.integer(8)},
                                             {"notice1", st.text(9)},
                                             {"notice2", st.text(10)},
                                             {"req_level", st.integer(11)}}}});
}

}  // namespace

void addGuildCommands(RealmSetup& setup) {
  setup.schema.push_back(
      {"guilds_1",
       "CREATE TABLE guilds ("
       "  id INTEGER PRIMARY KEY AUTOINCREMENT,"
       "  realm_id INTEGER NOT NULL, guild_name TEXT NOT NULL, icon INTEGER NOT NULL DEFAULT 1,"
       "  talent TEXT NOT NULL DEFAULT '1 0 0 0 0', talent_exp TEXT NOT NULL DEFAULT '0 0 0 0 0',"
       "  boss_times INTEGER NOT NULL DEFAULT 0, notice1 TEXT NOT NULL DEFAULT '',"
       "  notice2 TEXT NOT NULL DEFAULT '', req_level INTEGER NOT NULL DEFAULT 1,"
       "  UNIQUE (realm_id, guild_name));"
       "CREATE TABLE guild_members ("
       "  guid INTEGER PRIMARY KEY REFERENCES roles(guid) ON DELETE CASCADE,"
       "  guild_id INTEGER NOT NULL REFERENCES guilds(id) ON DELETE CASCADE,"
       "  title INTEGER NOT NULL, talent_times INTEGER NOT NULL DEFAULT 0);"});
  setup.commands.add({"guild.init", Server::Realm, Access::SignedIn, init});
}

}  // namespace hm::realm
