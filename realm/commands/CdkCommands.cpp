// The gift-code family: a code of the realm's list gives its reward, once for each role.
// Codes are matched exactly as typed.
#include "realm/CommandContext.h"
#include "realm/commands/Families.h"
#include "realm/commands/Payout.h"

namespace hm::realm {

namespace {

// The used row is keyed by role and code, so one code serves many roles but each role once. The
// cdks rule holds the reward text that is paid.
Outcome getCdk(CommandContext& context) {
  const std::string code = context.request["cdkey"].text();
  const Value& reward = context.content().rules()["cdks"][code];
  // An empty code is refused along with an unknown one, before the store is asked anything.
  if (code.empty() || !reward.present()) return Outcome::refuse(Refusal::UnknownCode);
  auto st = context.store.prepare("SELECT 1 FROM cdk_used WHERE guid = ? AND code = ?");
  st.with(context.guid, code);
  if (st.step()) return Outcome::refuse(Refusal::CodeUsed);
  // The use is recorded before the reward is paid; the table's primary key also rejects a second
  // row for the same role and code.
  context.store.prepare("INSERT INTO cdk_used (guid, code, stamp) VALUES (?, ?, ?)")
      .with(context.guid, code, context.now())
      .run();
  Payout payout(context);
  payout.pay(reward.text(), 1, "cdk");
  return payout.reply(Value::record());
}

}  // namespace

void addCdkCommands(RealmSetup& setup) {
  // Used codes go with their role through the cascade.
  setup.schema.push_back({"cdk_1",
                          "CREATE TABLE cdk_used ("
                          "  guid INTEGER NOT NULL REFERENCES roles(guid) ON DELETE CASCADE,"
                          "  code TEXT NOT NULL, stamp INTEGER NOT NULL,"
                          "  PRIMARY KEY (guid, code));"});
  setup.commands.add({"cdk.getCDK", Server::Realm, Access::SignedIn, getCdk});
}

}  // namespace hm::realm
