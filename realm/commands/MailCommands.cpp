// The mail family: the role's mailbox, reading a mail, claiming one attachment or all of
// them, and the heartbeat's word that new mail has arrived.
#include <optional>

#include "realm/CommandContext.h"
#include "realm/ReplyRows.h"
#include "realm/commands/Families.h"
#include "realm/commands/Mailbox.h"
#include "realm/commands/Payout.h"

namespace hm::realm {

namespace {

Outcome getList(CommandContext& context) {
  auto st = context.store.prepare(
      "SELECT id, title, content, sender, stamp, reward, got, seen, words FROM mails "
      "WHERE guid = ? ORDER BY id DESC");
  st.with(context.guid);
  Value list = Value::list();
  while (st.step()) {
    Value row = replyRow(st, {{"id"},
                              {"title", Column::Text},
                              {"content", Column::Text},
                              {"sender", Column::Text},
                              {"stamp", Column::Text},
                              {"reward", Column::Text},
                              {"get"},
                              {"read"}});
    wordLetter(context.texts(), st.text(8), row);
    list.push(std::move(row));
  }
  return Outcome::reply(Value{{"list", std::move(list)}});
}

struct Mail {
  int64_t id = 0;
  std::string reward;
  bool got = false;
};

std::optional<Mail> findMail(CommandContext& context, int64_t id) {
  auto st = context.store.prepare("SELECT id, reward, got FROM mails WHERE guid = ? AND id = ?");
  st.with(context.guid, id);
  if (!st.step()) return std::nullopt;
  return Mail{st.integer(0), st.text(1), st.integer(2) != 0};
}

Outcome read(CommandContext& context) {
  const auto mail = findMail(context, context.request["id"].integer());
  if (!mail) return Outcome::refuse(Refusal::UnknownMail);
  context.store.prepare("UPDATE mails SET seen = 1 WHERE id = ?").with(mail->id).run();
  return Outcome::reply(Value{{"id", mail->id}, {"read", 1}});
}

// An attachment is claimed once; a mail without one has nothing to claim.
Outcome getReward(CommandContext& context) {
  const auto mail = findMail(context, context.request["id"].integer());
  if (!mail) return Outcome::refuse(Refusal::UnknownMail);
  if (mail->got || mail->reward.empty()) return Outcome::refuse(Refusal::NothingToClaim);
  Payout payout(context);
  payout.pay(mail->reward, 1, "mail");
  context.store.prepare("UPDATE mails SET got = 1, seen = 1 WHERE id = ?").with(mail->id).run();
  return payout.reply(Value{{"id", mail->id}, {"get", 1}});
}

// Claims every attachment left and marks every mail done, as the client marks its list.
Outcome getRewardAll(CommandContext& context) {
  auto st = context.store.prepare("SELECT reward FROM mails WHERE guid = ? AND got = 0");
  st.with(context.guid);
  Payout payout(context);
  bool any = false;
  while (st.step()) {
    any = true;
    payout.pay(st.text(0), 1, "mail");
  }
  if (!any) return Outcome::refuse(Refusal::NothingToClaim);
  context.store.prepare("UPDATE mails SET got = 1, seen = 1 WHERE guid = ? AND got = 0")
      .with(context.guid)
      .run();
  return payout.reply(Value::record());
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
  // The keys of a letter's words, so that each reader reads it in their own language.
  setup.schema.push_back(
      {"mail_words_1", "ALTER TABLE mails ADD COLUMN words TEXT NOT NULL DEFAULT ''"});
  setup.commands.addSignedIn({
      {"mail.getList", getList},
      {"mail.read", read},
      {"mail.getReward", getReward},
      {"mail.getRewardAll", getRewardAll},
  });
  setup.news.add("mails", newMail);
}

}  // namespace hm::realm
