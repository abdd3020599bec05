// The mail family: the role's mailbox, and the heartbeat's word that new mail has arrived.
#include "realm/CommandContext.h"
#include "realm/commands/Families.h"

namespace hm {

namespace {

Outcome getList(CommandContext& context) {
  auto st = context.store.prepare(
      "SELECT id, title, content, sender, stamp, reward, got, seen FROM mails "
      "WHERE guid = ? ORDER BY id DESC");
  st.with(context.guid);
  Value list = Value::list();
  while (st.step()) {
    list.push(Value{{"id", st.integer(0)},
                    {"title", st.text(1)},
                    {"content", st.text(2)},
                    {"sender", st.text(3)},
                    {"stamp", st.text(4)},
                    {"reward", st.text(5)},
                    {"get", st.integer(6)},
                    {"read", st.integer(7)}});
  }
  return Outcome::reply(Value{{"list", std::move(list)}});
}

// True once for every batch of mail the role has not been told about.
Value newMail(CommandContext& context) {
  auto st = context.store.prepare("SELECT 1 FROM mails WHERE guid = ? AND announced = 0");
  st.with(context.guid);
  if (!st.step()) return Value();
  context.store.prepare("UPDATE mails SET announced = 1 WHERE guid = ?").with(context.guid).run();
  return Value(true);
}

}  // namespace

void addMailCommands(RealmSetup& setup) {
  setup.schema.push_back({"mails_1",
                          "CREATE TABLE mails ("
                          "  id INTEGER PRIMARY KEY AUTOINCREMENT,"
                          "  guid INTEGER NOT NULL REFERENCES roles(guid) ON DELETE CASCADE,"
                          "  title TEXT NOT NULL, content TEXT NOT NULL, sender TEXT NOT NULL,"
                          "  stamp TEXT NOT NULL, reward TEXT NOT NULL DEFAULT '',"
                          "  got INTEGER NOT NULL DEFAULT 0, seen INTEGER NOT NULL DEFAULT 0,"
                          "  announced INTEGER NOT NULL DEFAULT 0);"
                          "CREATE INDEX mails_by_role ON mails (guid);"});
  setup.commands.add({"mail.getList", Server::Realm, Access::SignedIn, getList});
  setup.news.add("mails", newMail);
}

}  // namespace hm
