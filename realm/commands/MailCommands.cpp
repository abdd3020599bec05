// The mail family: the role's mailbox, and the heartbeat's word that new mail has arrived.
#include "realm/CommandContext.h"
#include "realm/ReplyRows.h"
#include "realm/commands/Families.h"

namespace hm::realm {

namespace {

Outcome getList(CommandContext& context) {
  auto st = context.store.prepare(
      "SELECT id, title, content, sender, stamp, reward, got, seen FROM mails "
      "WHERE guid = ? ORDER BY id DESC");
  st.with(context.guid);
  return Outcome::reply(Value{{"list", replyRows(st, {{"id"},
                                                      {"title", Column::Text},
                                                      {"content", Column::Text},
                                                      {"sender", Column::Text},
                                                      {"stamp", Column::Text},
                                                      {"reward", Column::Text},
                                                      {"get"},
                                                      {"read"}})}});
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

}  // namespace hm::realm
