#include "realm/commands/RealmListCommands.h"

#include "realm/CommandContext.h"
#include "realm/Roles.h"
#include "realm/Sessions.h"
#include "realm/commands/Families.h"

namespace hm::realm {

Value describeRealm(CommandContext& context, const RealmRow& realm, int64_t account) {
  Value row{{"id", realm.id}, {"code", realm.code}, {"ip", context.services.publicHost}};
  for (const Value& text : context.texts().realms().items()) {
    if (text["id"].integer() != realm.id) continue;
    row.set("name", text["name"].text());
    row.set("desc", text["desc"].text());
  }
  if (account > 0) {
    if (auto role = Roles(context.store).findOf(account, realm.id)) {
      row.set("char_name", role->name);
      row.set("level", role->level);
    }
  }
  return row;
}

namespace {

// The realms in the order the client groups them; the account's own roles are shown only to
// the session of that account, which its cookie proves.
Outcome getList(CommandContext& context) {
  const int64_t account = context.request["sig_uid"].integer();
  const std::string secret = context.caller ? context.caller->secret : std::string();
  const bool known =
      account > 0 && Sessions(context.store, context.now()).accountOf(secret) == account;
  Value list = Value::list();
  for (const RealmRow& realm : context.content().realms()) {
    list.push(describeRealm(context, realm, known ? account : 0));
  }
  return Outcome::reply(std::move(list));
}

// The newest realm, offered to a player who has not chosen one.
Outcome getLast(CommandContext& context) {
  const auto& realms = context.content().realms();
  if (realms.empty()) return Outcome::refuse(Refusal::UnknownRealm);
  return Outcome::reply(describeRealm(context, realms.back(), 0));
}

}  // namespace

void addRealmListCommands(RealmSetup& setup) {
  setup.commands.add({"realm.getList", Server::Login, Access::Open, getList});
  setup.commands.add({"realm.getLast", Server::Login, Access::Open, getLast});
}

}  // namespace hm::realm
